#pragma once

#include <filesystem>
#include <ostream>

namespace twinspot::content {

// Contact sheets of a content folder's pictures for people to look at: each pair side by side, the
// second image with its difference areas outlined, labelled with its id, theme, layout and difficulty.
// sheet.png shows pictures of every theme in turn, sheet_<theme>.png the pictures of one theme.
class ContactSheet {
public:
    ContactSheet(std::filesystem::path root, std::filesystem::path out);

    bool Write(std::ostream& out, std::ostream& err) const;

private:
    std::filesystem::path _root;
    std::filesystem::path _out;
};

}  // namespace twinspot::content
