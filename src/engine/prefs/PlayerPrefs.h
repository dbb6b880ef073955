#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace twinspot {

// The persistent key-value preference store: 32-bit integers, 32-bit floats and texts by key.
// Values live in memory; Save() writes them to "prefs.json" in the data folder atomically (the old file
// stays intact when the write fails). The owner also saves when the application pauses or quits.
// A key holds one kind of value at a time: reading it as another kind gives the default.
// Main thread only.
class PlayerPrefs {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    static constexpr std::string_view CORRUPT_SUFFIX = ".corrupt";

    // Reads the folder's "prefs.json" when there is one. A file that cannot be understood is renamed to
    // "prefs.json.corrupt" (and logged), and the store starts empty.
    explicit PlayerPrefs(std::filesystem::path dataFolder);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values when they changed since the last successful save. False when the write failed
    // (the reason is logged); the values in memory stay and the next Save() tries again.
    bool Save();

    bool HasUnsavedChanges() const { return _dirty; }
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    template <class T>
    void Store(std::string_view key, T value);

    std::filesystem::path _filePath;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

} // namespace twinspot
