/*
 * Keeps typed preferences in one in-memory map and mirrors them to a JSON document with one
 * section for each kind of value. Construction loads the file; setters and deletions change the
 * map and raise the dirty flag. Saving turns the whole map into text and hands it to a writer,
 * either without waiting or followed by a flush. Loading accepts a document completely or not at
 * all, and moves a damaged one aside so that the next save does not overwrite it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Json.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "PlayerPrefs";
constexpr std::string_view INTS = "ints";
constexpr std::string_view FLOATS = "floats";
constexpr std::string_view STRINGS = "strings";
// JSON numbers cannot hold these; they are written as texts.
constexpr std::string_view NOT_A_NUMBER = "NaN";
constexpr std::string_view INFINITE = "Infinity";
constexpr std::string_view NEGATIVE_INFINITE = "-Infinity";

// Widening to double is exact, so narrowing it again on load gives back the same float; 0.1f, for
// instance, is kept as the double nearest to its real value, not as 0.1.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) {
        return NOT_A_NUMBER;
    }
    if (std::isinf(value)) {
        return value > 0.0f ? INFINITE : NEGATIVE_INFINITE;
    }
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const nlohmann::json& value) {
    // Whole numbers count too: a 3 in the floats section reads as 3.0f.
    if (value.is_number()) {
        return static_cast<float>(value.get<double>());
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == NOT_A_NUMBER) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == INFINITE) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == NEGATIVE_INFINITE) {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> IntFromJson(const nlohmann::json& value) {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer() is true
    // for those as well, so this test must come first. 2147483647 is accepted and 2147483648 is
    // refused instead of wrapping. A number with a fraction part, even 3.0, matches neither branch
    // and is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

// Reads one section ("ints", "floats" or "strings") into values with convert; an absent section is
// fine, anything it cannot convert makes the whole file count as damaged.
template <class Convert>
bool ReadSection(const nlohmann::json& document, std::string_view name, std::string_view kind, Convert convert,
                 std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>& values,
                 std::string& error) {
    const auto found = document.find(name);
    if (found == document.end()) {
        return true;
    }
    if (!found->is_object()) {
        error = "\"" + std::string(name) + "\" is not an object";
        return false;
    }
    for (auto it = found->begin(); it != found->end(); ++it) {
        auto value = convert(*it);
        if (!value) {
            error = "\"" + it.key() + "\" is not " + std::string(kind);
            return false;
        }
        // A key that an earlier section already set is replaced, so with the order used in Load a
        // text wins over a float and a float over an integer.
        values[it.key()] = std::move(*value);
    }
    return true;
}

std::optional<std::string> StringFromJson(const nlohmann::json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

} // namespace

// Load runs once the members are set up, as it needs _filePath. It may rename a damaged file, so
// merely constructing a store can change the folder.
PlayerPrefs::PlayerPrefs(std::filesystem::path dataFolder, std::chrono::milliseconds writeDelay)
    : _filePath(std::move(dataFolder) / FILE_NAME), _writeDelay(writeDelay) {
    Load();
}

PlayerPrefs::~PlayerPrefs() = default;
PlayerPrefs::PlayerPrefs(PlayerPrefs&&) noexcept = default;
PlayerPrefs& PlayerPrefs::operator=(PlayerPrefs&&) noexcept = default;

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

// Assigning to the variant also changes its kind: after SetInt and then SetString on one key,
// GetInt gives its default. The flag is raised even when the new value equals the old one.
template <class T>
void PlayerPrefs::Store(std::string_view key, T value) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), Value(std::move(value)));
    } else {
        found->second = std::move(value);
    }
    _dirty = true;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }
// Copies the text, because the map must own it after the caller's view is gone.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    // Deleting an absent key leaves the flag alone and so causes no write.
    if (found != _values.end()) {
        _values.erase(found);
        _dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    if (!_values.empty()) {
        _values.clear();
        _dirty = true;
    }
}

// All three sections are written, even when empty. Keys come out sorted, so equal values give
// equal text.
std::string PlayerPrefs::Serialise() const {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ints[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            floats[key] = FloatToJson(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json document = nlohmann::json::object();
    document[INTS] = std::move(ints);
    document[FLOATS] = std::move(floats);
    document[STRINGS] = std::move(strings);
    return Json::Dump(document, 1);
}

// The writer is made at the first write, so a store that is only read never creates one.
PrefsWriter& PlayerPrefs::Writer() {
    if (!_writer) {
        _writer = std::make_unique<PrefsWriter>(_filePath, _writeDelay);
    }
    return *_writer;
}

void PlayerPrefs::SaveSoon() {
    if (!_dirty) {
        return;
    }
    Writer().Write(Serialise());
    // Cleared although the text is only handed over. If that write fails later, Save learns of it
    // from LastWriteFailed.
    _dirty = false;
}

bool PlayerPrefs::Save() {
    // A write handed over by SaveSoon may have failed after the flag was cleared, so the flag
    // alone does not show that the disk is up to date.
    const bool retry = _writer && _writer->LastWriteFailed();
    if (_dirty || retry) {
        Writer().Write(Serialise());
    }
    // No writer means that nothing changed and nothing was ever handed over, so there is nothing
    // to wait for. With one, the flush below runs even without new changes, as text from SaveSoon
    // may still be pending.
    if (!_writer) {
        return true;
    }
    _dirty = false;
    if (!_writer->Flush()) {
        // The values count as unsaved again, so the next SaveSoon or Save hands them over once
        // more.
        _dirty = true;
        return false;
    }
    return true;
}

void PlayerPrefs::Load() {
    const FileContents file = AtomicFile::Read(_filePath, MAX_FILE_BYTES);
    if (file.status == FileContents::Status::Missing) {
        return;
    }
    if (file.status == FileContents::Status::TooLarge) {
        KeepAside(file.error);
        return;
    }
    if (file.status == FileContents::Status::Failed) {
        // Unreadable is not the same as damaged: leave the file alone, a later save replaces it.
        Log::Error(LOG_NAME, "Cannot read the preferences, starting empty: " + file.error);
        return;
    }

    std::string error;
    // The sections fill a local map, so a file that breaks off in its second section leaves no
    // half-loaded values behind. The chain stops at the first bad section, whose reason is kept in
    // error.
    std::map<std::string, Value, std::less<>> values;
    if (const auto document = Json::Parse(file.bytes, error)) {
        if (!document->is_object()) {
            error = "the document is not an object";
        } else {
            (void)(ReadSection(*document, INTS, "a 32-bit integer", IntFromJson, values, error) &&
                   ReadSection(*document, FLOATS, "a float", FloatFromJson, values, error) &&
                   ReadSection(*document, STRINGS, "a text", StringFromJson, values, error));
        }
    }

    // An empty error is the sign of success: Parse clears it when the text is well formed, and the
    // section checks write to it only when they refuse something.
    if (error.empty()) {
        _values = std::move(values);
        return;
    }
    KeepAside(error);
}

void PlayerPrefs::KeepAside(const std::string& why) {
    std::filesystem::path keptAs;
    // When the move fails, the store still starts empty and the log carries the reason in place of
    // the new name.
    const FileResult moved = AtomicFile::KeepAside(_filePath, CORRUPT_SUFFIX, &keptAs);
    Log::Error(LOG_NAME, "Corrupt " + _filePath.string() + " (" + why + "), starting empty; " +
                             (moved ? "the file is kept as " + keptAs.string() : moved.error));
}

} // namespace twinspot
