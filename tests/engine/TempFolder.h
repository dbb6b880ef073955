/*
 * Gives a test its own folder on disk, with helpers that write, read and count files in it. The
 * constructor creates the folder and the destructor deletes it, so paths taken from it are good
 * only while the object lives.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace twinspot::test {

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "twinspot-engine-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights come back first, since a test may have made the folder read-only and its
        // entries could then not be removed. The error_code overloads keep the destructor from
        // throwing.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Creates parent folders as needed and replaces an existing file. The path must be relative,
    // since joining an absolute one would drop the folder.
    void WriteFile(const std::filesystem::path& relative, std::string_view contents) const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative, std::ios::binary) << contents;
    }

    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::string ReadFile(const std::filesystem::path& relative) const {
        std::ifstream in(_path / relative, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    // How many entries lie directly inside the folder.
    std::size_t EntryCount() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_path)) {
            ++count;
        }
        return count;
    }

private:
    std::filesystem::path _path;
};

} // namespace twinspot::test
