#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PrefsWriter.h"

namespace twinspot {

// The persistent key-value preference store: 32-bit integers, 32-bit floats and texts by key.
// Values live in memory and reach "prefs.json" in the data folder atomically (the old file stays intact
// when a write fails): SaveSoon, called once a frame, hands the changes of the frame to a writer thread that
// coalesces them into one write a moment later; Save writes at once and waits (pause and quit).
// A key holds one kind of value at a time: reading it as another kind gives the default.
// Main thread only.
class PlayerPrefs {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    static constexpr std::string_view CORRUPT_SUFFIX = ".corrupt";

    // No preference file comes near this; a larger one is damage.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    // Reads the folder's "prefs.json" when there is one. A file that cannot be understood (or is larger
    // than MAX_FILE_BYTES) is renamed to "prefs.json.corrupt" (".corrupt.2", ... when that name is
    // taken) and logged, and the store starts empty. writeDelay: how long SaveSoon gathers changes.
    explicit PlayerPrefs(std::filesystem::path dataFolder,
                         std::chrono::milliseconds writeDelay = PrefsWriter::DEFAULT_DELAY);
    ~PlayerPrefs();
    PlayerPrefs(PlayerPrefs&&) noexcept;
    PlayerPrefs& operator=(PlayerPrefs&&) noexcept;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values when they changed since the last save (or the last write failed) and waits for
    // the disk. False when the write failed (the reason is logged); the values in memory stay and the
    // next Save() tries again.
    bool Save();
    // When something changed: the text of the file goes to the writer thread, which writes it shortly.
    // Nothing to do (the steady state of a frame) costs one test.
    void SaveSoon();

    bool HasUnsavedChanges() const { return _dirty; }
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    void KeepAside(const std::string& why);
    std::string Serialise() const;
    PrefsWriter& Writer();
    template <class T>
    void Store(std::string_view key, T value);

    std::filesystem::path _filePath;
    std::chrono::milliseconds _writeDelay;
    std::unique_ptr<PrefsWriter> _writer;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

} // namespace twinspot
