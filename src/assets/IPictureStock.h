#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/PictureLoadingStatus.h"

namespace twinspot {

// The pictures the background loading keeps in stock, as the catalogue that owns them files them: for
// a difference count, the unused pictures that are not easy, by download state. Main thread only.
class IPictureStock {
public:
    // One stocked picture: its id and the addresses of its two images.
    struct Entry {
        std::string id;
        std::string image1;
        std::string image2;
    };

    virtual ~IPictureStock() = default;

    // Whether the catalogue has filed every picture it was asked to read.
    virtual bool IsReady() const = 0;
    // How many unused, not easy pictures of the difference count are in the state.
    virtual std::size_t CountStocked(std::int32_t diffCount, PictureLoadingStatus status) const = 0;
    // The first `count` of them (fewer when there are fewer), in filing order.
    virtual std::vector<Entry> Stocked(std::int32_t diffCount, PictureLoadingStatus status, std::size_t count) const = 0;
    // Files the picture under the state `to` if it is filed under `from`; otherwise leaves it (and logs).
    virtual void MoveStocked(const std::string& id, std::int32_t diffCount, PictureLoadingStatus from,
                             PictureLoadingStatus to) = 0;
};

} // namespace twinspot
