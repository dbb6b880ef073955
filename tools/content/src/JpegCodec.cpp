/*
 * Writes and reads RGB images as JPEG files through libjpeg, with three bytes per pixel and no
 * padding between rows. Write and Read own the file handle and the error state, while Compress and
 * Decompress run the library's steps in its required order. A library error jumps back into the
 * running step function, which frees the codec and returns false; the caller then puts the file
 * name before the library's message.
 */
#include "JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace twinspot::content {

namespace {

// The base must stay the first member, because OnError casts libjpeg's pointer to it back to the
// whole struct.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that this handler does not return. The message is formatted before the jump,
// while the codec object still exists.
void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// libjpeg reports errors by longjmp, so the compress and decompress steps live in functions that own
// no C++ objects with destructors between setjmp and the jump.
bool Compress(std::FILE* out, const RgbImage& image, int quality, ErrorManager& errors) {
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors.base);
    // Must follow jpeg_std_error, which fills in the default handlers; the default error_exit ends
    // the process.
    errors.base.error_exit = OnError;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(image.width) * 3U;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but only reads them here. For a width of 100,
        // row 2 starts at byte 600.
        auto* row = const_cast<JSAMPLE*>(image.pixels.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool Decompress(std::FILE* in, RgbImage& image, ErrorManager& errors) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // Takes effect only between reading the header and starting decompression. It makes each pixel
    // three bytes, as the stride below assumes.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    const auto stride = static_cast<std::size_t>(info.output_width) * 3U;
    // A later error can leave the image partly filled; Read then discards it.
    image.pixels.assign(stride * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPLE* row = image.pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool JpegCodec::Write(const std::filesystem::path& file, const RgbImage& image, int quality, std::string& error) {
    FileHandle out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    ErrorManager errors;
    if (!Compress(out.get(), image, quality, errors)) {
        error = file.string() + ": " + errors.message;
        return false;
    }
    // Forces buffered bytes out while a failure, such as a full disk, can still be reported; the
    // closer ignores the result of fclose.
    if (std::fflush(out.get()) != 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::optional<RgbImage> JpegCodec::Read(const std::filesystem::path& file, std::string& error) {
    FileHandle in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    ErrorManager errors;
    RgbImage image;
    if (!Decompress(in.get(), image, errors)) {
        error = file.string() + ": " + errors.message;
        return std::nullopt;
    }
    return image;
}

}  // namespace twinspot::content
