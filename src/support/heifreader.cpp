/*
 * Turns the bytes of a HEIF file into a QImage through libheif, which is loaded at run time and
 * reached through one shared table of function pointers. Recognises comes first: it loads the
 * library, and the constructor and the other methods use the table without checking it for null.
 * Open then parses the bytes and takes the primary image's handle, from which Size,
 * CarriesMetadata and Read work. Read decodes the pixels, copies them row by row and tags the
 * picture with the colour space the file describes.
 */
#include "heifreader.h"

#include <QColorSpace>
#include <QLibrary>

#include <algorithm>
#include <optional>
#include <libheif/heif.h>

namespace {

// The library and the decoders it brings (HEVC, AV1) are tens of megabytes of code: they are loaded
// with the first HEIF file a seller adds, not with every start of the editor.
struct HeifLibrary
{
    // decltype takes each signature from libheif's header without calling the function, so the
    // compiler checks the calls while the program needs no link to the library.
    decltype(&heif_init) init = nullptr;
    decltype(&heif_check_filetype) checkFiletype = nullptr;
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) readFromMemory = nullptr;
    decltype(&heif_context_get_primary_image_handle) primaryImageHandle = nullptr;
    decltype(&heif_image_handle_release) handleRelease = nullptr;
    decltype(&heif_image_handle_get_width) handleWidth = nullptr;
    decltype(&heif_image_handle_get_height) handleHeight = nullptr;
    decltype(&heif_image_handle_get_number_of_metadata_blocks) metadataBlocks = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) hasAlpha = nullptr;
    decltype(&heif_decode_image) decodeImage = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    decltype(&heif_image_get_width) imageWidth = nullptr;
    decltype(&heif_image_get_height) imageHeight = nullptr;
    decltype(&heif_image_get_plane_readonly) planeReadonly = nullptr;
    decltype(&heif_image_handle_get_color_profile_type) colorProfileType = nullptr;
    decltype(&heif_image_handle_get_raw_color_profile_size) rawColorProfileSize = nullptr;
    decltype(&heif_image_handle_get_raw_color_profile) rawColorProfile = nullptr;
    decltype(&heif_image_handle_get_nclx_color_profile) nclxColorProfile = nullptr;
    decltype(&heif_nclx_color_profile_free) nclxFree = nullptr;
};

// Function is deduced from the table's member, so the untyped address gets that member's
// signature. False when the library has no such symbol.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// All or nothing: one missing symbol discards the whole table, so no caller has to test a single
// pointer. The pointers outlive the local QLibrary, whose destructor does not unload the library.
std::optional<HeifLibrary> loadLibrary()
{
    // The top byte of the version number is the major version: 0x01110000 >> 24 gives 1. Only a
    // library of the major version this was compiled against matches the signatures above.
    QLibrary library(QStringLiteral("heif"), LIBHEIF_NUMERIC_VERSION >> 24);
    HeifLibrary api;
    if (!library.load()
        || !(resolve(library, "heif_init", api.init)
        && resolve(library, "heif_check_filetype", api.checkFiletype)
        && resolve(library, "heif_context_alloc", api.contextAlloc)
        && resolve(library, "heif_context_free", api.contextFree)
        && resolve(library, "heif_context_read_from_memory_without_copy", api.readFromMemory)
        && resolve(library, "heif_context_get_primary_image_handle", api.primaryImageHandle)
        && resolve(library, "heif_image_handle_release", api.handleRelease)
        && resolve(library, "heif_image_handle_get_width", api.handleWidth)
        && resolve(library, "heif_image_handle_get_height", api.handleHeight)
        && resolve(library, "heif_image_handle_get_number_of_metadata_blocks", api.metadataBlocks)
        && resolve(library, "heif_image_handle_has_alpha_channel", api.hasAlpha)
        && resolve(library, "heif_decode_image", api.decodeImage)
        && resolve(library, "heif_image_release", api.imageRelease)
        && resolve(library, "heif_image_get_width", api.imageWidth)
        && resolve(library, "heif_image_get_height", api.imageHeight)
        && resolve(library, "heif_image_get_plane_readonly", api.planeReadonly)
        && resolve(library, "heif_image_handle_get_color_profile_type", api.colorProfileType)
        && resolve(library, "heif_image_handle_get_raw_color_profile_size", api.rawColorProfileSize)
        && resolve(library, "heif_image_handle_get_raw_color_profile", api.rawColorProfile)
        && resolve(library, "heif_image_handle_get_nclx_color_profile", api.nclxColorProfile)
        && resolve(library, "heif_nclx_color_profile_free", api.nclxFree)))
        return std::nullopt;
    api.init(nullptr);
    return api;
}

// Null when the library cannot be loaded: HEIF files are then not recognised.
const HeifLibrary *heif()
{
    // Loaded once, on the first call, even when threads race for it; a failure is kept too, so
    // later calls return null without trying again.
    static const std::optional<HeifLibrary> library = loadLibrary();
    return library ? &*library : nullptr;
}

struct ImageDeleter
{
    void operator()(heif_image *image) const { heif()->imageRelease(image); }
};

// Colour described by code points instead of a profile: the two sets of primaries phones use,
// with the sRGB tone curve they pair them with. Others are taken as they are.
QColorSpace fromCodePoints(const heif_color_profile_nclx &nclx)
{
    if (nclx.color_primaries == heif_color_primaries_SMPTE_EG_432_1)
        return QColorSpace(QColorSpace::Primaries::DciP3D65, QColorSpace::TransferFunction::SRgb);
    if (nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5)
        return QColorSpace::SRgb;
    // An invalid QColorSpace: the picture then carries no colour space.
    return {};
}

// Expects picture to have the decoded image's size and interleaved 8-bit channels, four with alpha
// and three without.
void copyRows(const heif_image *decoded, bool alpha, QImage &picture)
{
    int stride = 0;
    const uint8_t *plane = heif()->planeReadonly(decoded, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < picture.height(); ++y) {
        // Rows may be padded, so each starts at a multiple of stride, not of width * channels: 101
        // RGB pixels fill 303 bytes, yet the next row may start at 304. The product is taken in
        // qsizetype so that a large picture cannot overflow int.
        const uint8_t *source = plane + qsizetype(y) * stride;
        auto *target = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x, source += channels)
            target[x] = qRgba(source[0], source[1], source[2], alpha ? source[3] : 0xFF);
    }
}

} // namespace

// Each smart pointer takes its release function from the table, so heif() must not be null here.
HeifReader::HeifReader(const QByteArray &bytes)
    : m_bytes(bytes)
    , m_context(nullptr, heif()->contextFree)
    , m_handle(nullptr, heif()->handleRelease)
{
}

HeifReader::~HeifReader() = default;

bool HeifReader::Recognises(const QByteArray &bytes)
{
    // Every HEIF file opens with its "ftyp" box; nothing else needs the library loaded.
    if (bytes.mid(4, 4) != "ftyp" || !heif())
        return false;
    // The file type stands at the start, so at most 64 bytes are passed: 64 of a large file, 20 of
    // a 20-byte one. Only a clear yes counts; a format libheif knows but cannot decode is refused.
    return heif()->checkFiletype(
               reinterpret_cast<const uint8_t *>(bytes.constData()), int(std::min<qsizetype>(bytes.size(), 64)))
        == heif_filetype_yes_supported;
}

bool HeifReader::Open()
{
    // The context reads m_bytes in place, without a copy, so they must stay unchanged for as long
    // as it lives.
    m_context.reset(heif()->contextAlloc());
    if (!m_context
        || heif()->readFromMemory(
               m_context.get(), m_bytes.constData(), size_t(m_bytes.size()), nullptr)
                .code
            != heif_error_Ok)
        return false;
    // The handle is owned only once the call has succeeded; after a failure m_handle stays as it
    // was.
    heif_image_handle *handle = nullptr;
    if (heif()->primaryImageHandle(m_context.get(), &handle).code != heif_error_Ok)
        return false;
    m_handle.reset(handle);
    return true;
}

QSize HeifReader::Size() const
{
    return {heif()->handleWidth(m_handle.get()), heif()->handleHeight(m_handle.get())};
}

bool HeifReader::CarriesMetadata() const
{
    // A null filter counts metadata blocks of every type, Exif and XMP alike.
    return heif()->metadataBlocks(m_handle.get(), nullptr) > 0;
}

std::optional<QImage> HeifReader::Read()
{
    // This one flag picks the decoded layout, the QImage format and the channel count in copyRows;
    // the three must agree.
    const bool alpha = heif()->hasAlpha(m_handle.get());
    heif_image *decodedImage = nullptr;
    if (heif()->decodeImage(m_handle.get(), &decodedImage, heif_colorspace_RGB,
            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok)
        return std::nullopt;
    // Owned from here on, so the decoded image is released on the early return below as well.
    const std::unique_ptr<heif_image, ImageDeleter> decoded(decodedImage);
    QImage picture(heif()->imageWidth(decoded.get(), heif_channel_interleaved),
        heif()->imageHeight(decoded.get(), heif_channel_interleaved),
        alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // QImage is null when its size is invalid or its memory cannot be had.
    if (picture.isNull())
        return std::nullopt;
    copyRows(decoded.get(), alpha, picture);
    // This only labels the pixels; their values are not converted.
    picture.setColorSpace(colourSpace());
    return picture;
}

QColorSpace HeifReader::colourSpace() const
{
    const heif_image_handle *handle = m_handle.get();
    switch (heif()->colorProfileType(handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        // Left uninitialised because the library fills the whole array, sized by its own answer.
        QByteArray icc(qsizetype(heif()->rawColorProfileSize(handle)), Qt::Uninitialized);
        if (heif()->rawColorProfile(handle, icc.data()).code != heif_error_Ok)
            return {};
        return QColorSpace::fromIccProfile(icc);
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *nclx = nullptr;
        if (heif()->nclxColorProfile(handle, &nclx).code != heif_error_Ok)
            return {};
        // The colour space is worked out before the library's structure is freed, as
        // fromCodePoints reads from it.
        const QColorSpace space = fromCodePoints(*nclx);
        heif()->nclxFree(nclx);
        return space;
    }
    default:
        return {};
    }
}
