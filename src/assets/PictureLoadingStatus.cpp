/*
 * Gives the log-style name of a picture's download state, and "Unknown" for a number cast to the
 * type that matches no enumerator.
 */
#include "assets/PictureLoadingStatus.h"

namespace twinspot {

std::string_view ToString(PictureLoadingStatus status) {
    switch (status) {
    case PictureLoadingStatus::None:
        return "None";
    case PictureLoadingStatus::Downloaded:
        return "Downloaded";
    case PictureLoadingStatus::Downloading:
        return "Downloading";
    }
    return "Unknown";
}

} // namespace twinspot
