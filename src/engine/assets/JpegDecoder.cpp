#include "engine/assets/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <SDL.h>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace twinspot {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back into Decode.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The data ended before the image did: libjpeg fills the rest with grey and only warns.
    bool truncated;
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings are not worth a line on standard error; a premature end of the data is remembered, so that
// a truncated file fails instead of decoding into a half-grey picture.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
        trap->truncated = true;
    }
}

} // namespace

bool JpegDecoder::IsJpeg(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

SDL_Surface* JpegDecoder::Decode(const unsigned char* data, std::size_t size, unsigned scaleDenominator,
                                 std::string& error) {
    // Only plain C objects live between setjmp and the jumps back to it.
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    SDL_Surface* volatile surface = nullptr;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnFatalError;
    trap.manager.emit_message = OnMessage;
    if (setjmp(trap.jump) != 0) {
        jpeg_destroy_decompress(&info);
        SDL_FreeSurface(surface);
        error = trap.message;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = scaleDenominator;
    jpeg_start_decompress(&info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                             static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        jpeg_destroy_decompress(&info);
        error = SDL_GetError();
        return nullptr;
    }
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(surface->pitch);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (trap.truncated) {
        SDL_FreeSurface(surface);
        error = TRUNCATED;
        return nullptr;
    }
    return surface;
}

} // namespace twinspot
