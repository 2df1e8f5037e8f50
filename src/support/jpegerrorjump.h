#pragma once

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// where the decoding or encoding started (setjmp on jump), and warnings stay unsaid.
struct JpegErrorJump
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;

    // The error manager for a decompressor's or compressor's err.
    jpeg_error_mgr *Manager()
    {
        jpeg_std_error(&manager);
        manager.error_exit
            = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorJump *>(info->err)->jump, 1); };
        manager.emit_message = [](j_common_ptr, int) {};
        return &manager;
    }
};
