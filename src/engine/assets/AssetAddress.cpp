#include "engine/assets/AssetAddress.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

namespace twinspot {
namespace {

// The real forms (every link followed) of folders already looked at, shared by the asset workers.
// Following the links of a path costs a system call per component, for every file read; content folders
// do not move while the game runs, so an existing folder is looked up once. A folder that does not exist
// yet is not remembered.
class RealFolders {
public:
    std::filesystem::path Of(const std::filesystem::path& folder) {
        {
            const std::lock_guard lock(_mutex);
            if (const auto found = _known.find(folder.native()); found != _known.end()) {
                return found->second;
            }
        }
        std::error_code status;
        auto real = std::filesystem::weakly_canonical(folder, status);
        if (!status && std::filesystem::is_directory(real, status)) {
            const std::lock_guard lock(_mutex);
            _known.emplace(folder.native(), real);
        }
        return real;
    }

private:
    std::mutex _mutex;
    std::unordered_map<std::string, std::filesystem::path> _known;
};

RealFolders& KnownFolders() {
    static RealFolders folders;
    return folders;
}

// The path with every link followed: its folder from the shared table, its last part looked at on the
// spot (a link there is followed in full).
std::filesystem::path RealPath(const std::filesystem::path& path) {
    const auto name = path.filename();
    std::error_code status;
    const auto leaf = std::filesystem::symlink_status(path, status);
    if (status || leaf.type() == std::filesystem::file_type::symlink || name.empty() || name == "." ||
        name == ".." || !path.has_parent_path()) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(path, ignored);
    }
    return KnownFolders().Of(path.parent_path()) / name;
}

bool CheckRelativePath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    if (path.front() == '/') {
        error = "absolute paths are not addresses";
        return false;
    }
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\\'; })) {
        error = "control characters and backslashes are not allowed";
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            error = "empty, \".\" and \"..\" segments are not allowed";
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<AssetLocation> AssetAddress::Resolve(const std::filesystem::path& root, std::string_view address,
                                                   std::string& error) {
    AssetLocation location;
    std::string_view path = address;
    if (!address.empty() && address.back() == ']') {
        const std::size_t open = address.rfind('[');
        if (open == std::string_view::npos || open + 1 == address.size() - 1) {
            error = "an atlas entry needs a name inside the brackets";
            return std::nullopt;
        }
        location.entry = std::string(address.substr(open + 1, address.size() - open - 2));
        path = address.substr(0, open);
    }
    if (!CheckRelativePath(path, error)) {
        return std::nullopt;
    }
    location.file = root / std::filesystem::path(std::string(path));
    return location;
}

std::optional<std::filesystem::path> AssetAddress::ResolveRelative(const std::filesystem::path& root,
                                                                   const std::filesystem::path& folder,
                                                                   std::string_view relative, std::string& error) {
    if (!CheckRelativePath(relative, error)) {
        return std::nullopt;
    }
    auto path = folder / std::filesystem::path(std::string(relative));
    if (!StaysInside(root, path)) {
        error = "the path leaves the content folder";
        return std::nullopt;
    }
    return path;
}

bool AssetAddress::StaysInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    const auto realRoot = KnownFolders().Of(root);
    const auto realPath = RealPath(path);
    // Both are in their real form, without "." or ".." parts: inside means the root's text followed by
    // a separator (or nothing), compared as text rather than part by part, which allocates nothing.
    std::string_view inside = realRoot.native();
    while (inside.size() > 1 && inside.back() == '/') {
        inside.remove_suffix(1);
    }
    const std::string_view candidate = realPath.native();
    if (inside == "/") {
        return candidate.starts_with('/');
    }
    return candidate.starts_with(inside) && (candidate.size() == inside.size() || candidate[inside.size()] == '/');
}

} // namespace twinspot
