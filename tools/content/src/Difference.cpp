/*
 * Joins the changed object's name and the fixed wording of its kind of change with a space, so a
 * mirrored object reads as its name followed by "mirrored".
 */
#include "Difference.h"

#include "ObjectPainter.h"

namespace twinspot::content {

const char* NameOf(DifferenceKind kind) {
    switch (kind) {
        case DifferenceKind::Removed: return "removed";
        case DifferenceKind::Added: return "added";
        case DifferenceKind::Recoloured: return "recoloured";
        case DifferenceKind::Resized: return "resized";
        case DifferenceKind::Mirrored: return "mirrored";
        case DifferenceKind::Moved: return "moved";
        case DifferenceKind::DetailChanged: return "detail changed";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string Difference::Describe() const { return std::string(InfoOf(object).name) + " " + NameOf(kind); }

}  // namespace twinspot::content
