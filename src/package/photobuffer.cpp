/*
 * Allocates a photograph's pixels on Linux aligned to 2 MiB pages and hands them to a QImage that
 * frees them; elsewhere QImage allocates its own.
 */
#include "photobuffer.h"

#include "support/imageservices.h"

#ifdef Q_OS_LINUX
#include <cstdlib>
#include <sys/mman.h>
#endif

namespace {

constexpr int kBytesPerPixel = 4;
constexpr size_t kLargePage = size_t(2) << 20;

} // namespace

QImage NewPhotoBuffer(QSize size)
{
#ifdef Q_OS_LINUX
    if (size.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * kBytesPerPixel;
    // Rounded up to whole large pages, since aligned_alloc wants a multiple of the alignment: 4000
    // x 3000 needs 48,000,000 bytes and gets 23 pages.
    const size_t bytes = (size_t(bytesPerLine) * size_t(size.height()) + kLargePage - 1) / kLargePage * kLargePage;
    void *memory = std::aligned_alloc(kLargePage, bytes);
    if (!memory)
        return {};
    madvise(memory, bytes, MADV_HUGEPAGE); // only advice: without large pages the memory still works
    return QImage(
        static_cast<uchar *>(memory), size.width(), size.height(), bytesPerLine, ImageServices::kPhotoFormat,
        [](void *data) { std::free(data); }, memory);
#else
    return QImage(size, ImageServices::kPhotoFormat);
#endif
}
