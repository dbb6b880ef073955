#pragma once

#include <cstddef>
#include <vector>

#include "PictureRecord.h"

namespace twinspot::content {

// What one picture of the catalogue will be.
struct PicturePlan {
    int number = 1;
    Orientation orientation = Orientation::Horizontal;
    int differences = 5;
    bool easy = false;
    std::size_t theme = 0;
};

// The difference counts the level balance uses, and the count of easy pictures.
constexpr int EASY_DIFFERENCES = 5;
constexpr int NORMAL_DIFFERENCES[] = {5, 7, 10};
// The smallest catalogue that holds two pictures of every kind the level balance draws from.
constexpr int MIN_CATALOGUE = 8;

// Pictures numbered 1..count: easy and normal pictures of every difference count in a repeating
// pattern, each kind alternating between the two orientations, themes rotating so that neighbours differ.
std::vector<PicturePlan> PlanCatalogue(int count, std::size_t themeCount);

}  // namespace twinspot::content
