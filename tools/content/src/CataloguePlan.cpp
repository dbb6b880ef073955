/*
 * Lays out the catalogue by walking a fixed pattern of seven kinds and deriving orientation and
 * theme from running counts.
 */
#include "CataloguePlan.h"

#include <map>

namespace twinspot::content {

std::vector<PicturePlan> PlanCatalogue(int count, std::size_t themeCount) {
    // Easy pictures are one in seven; the three normal counts share the rest evenly.
    struct Kind {
        int differences;
        bool easy;
    };
    constexpr Kind PATTERN[] = {{5, true}, {5, false}, {7, false}, {10, false}, {5, false}, {7, false}, {10, false}};
    constexpr int PATTERN_LENGTH = static_cast<int>(sizeof PATTERN / sizeof PATTERN[0]);
    std::vector<PicturePlan> plans;
    std::map<std::pair<int, bool>, int> occurrences;
    for (int i = 0; i < count; ++i) {
        const Kind& kind = PATTERN[i % PATTERN_LENGTH];
        // Counted per kind, so picture 8, the second easy one, comes out Vertical although picture
        // 1 was Horizontal.
        const int seen = occurrences[{kind.differences, kind.easy}]++;
        PicturePlan plan;
        plan.number = i + 1;
        plan.differences = kind.differences;
        plan.easy = kind.easy;
        plan.orientation = seen % 2 == 0 ? Orientation::Horizontal : Orientation::Vertical;
        // themeCount must not be zero. With 12 themes, pictures 1 to 4 get themes 5, 10, 3 and 8.
        plan.theme = static_cast<std::size_t>(plan.number * 5) % themeCount;
        plans.push_back(plan);
    }
    return plans;
}

}  // namespace twinspot::content
