#include "heifreader.h"

#include <QColorSpace>

#include <algorithm>
#include <libheif/heif.h>

namespace {

// Libraries with their own decoders (libde265 for HEVC) are loaded once for the whole run.
void initialiseOnce()
{
    static const bool initialised = (heif_init(nullptr), true);
    Q_UNUSED(initialised);
}

struct ImageDeleter
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};

// Colour described by code points instead of a profile: the two sets of primaries phones use,
// with the sRGB tone curve they pair them with. Others are taken as they are.
QColorSpace fromCodePoints(const heif_color_profile_nclx &nclx)
{
    if (nclx.color_primaries == heif_color_primaries_SMPTE_EG_432_1)
        return QColorSpace(QColorSpace::Primaries::DciP3D65, QColorSpace::TransferFunction::SRgb);
    if (nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5)
        return QColorSpace::SRgb;
    return {};
}

void copyRows(const heif_image *decoded, bool alpha, QImage &picture)
{
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t *source = plane + qsizetype(y) * stride;
        auto *target = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x, source += channels)
            target[x] = qRgba(source[0], source[1], source[2], alpha ? source[3] : 0xFF);
    }
}

} // namespace

HeifReader::HeifReader(const QByteArray &bytes)
    : m_bytes(bytes)
    , m_context(nullptr, heif_context_free)
    , m_handle(nullptr, heif_image_handle_release)
{
    initialiseOnce();
}

HeifReader::~HeifReader() = default;

bool HeifReader::Recognises(const QByteArray &bytes)
{
    initialiseOnce();
    return heif_check_filetype(
               reinterpret_cast<const uint8_t *>(bytes.constData()), int(std::min<qsizetype>(bytes.size(), 64)))
        == heif_filetype_yes_supported;
}

bool HeifReader::Open()
{
    m_context.reset(heif_context_alloc());
    if (!m_context
        || heif_context_read_from_memory_without_copy(
               m_context.get(), m_bytes.constData(), size_t(m_bytes.size()), nullptr)
                .code
            != heif_error_Ok)
        return false;
    heif_image_handle *handle = nullptr;
    if (heif_context_get_primary_image_handle(m_context.get(), &handle).code != heif_error_Ok)
        return false;
    m_handle.reset(handle);
    return true;
}

QSize HeifReader::Size() const
{
    return {heif_image_handle_get_width(m_handle.get()), heif_image_handle_get_height(m_handle.get())};
}

bool HeifReader::CarriesMetadata() const
{
    return heif_image_handle_get_number_of_metadata_blocks(m_handle.get(), nullptr) > 0;
}

std::optional<QImage> HeifReader::Read()
{
    const bool alpha = heif_image_handle_has_alpha_channel(m_handle.get());
    heif_image *decodedImage = nullptr;
    if (heif_decode_image(m_handle.get(), &decodedImage, heif_colorspace_RGB,
            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image, ImageDeleter> decoded(decodedImage);
    QImage picture(heif_image_get_width(decoded.get(), heif_channel_interleaved),
        heif_image_get_height(decoded.get(), heif_channel_interleaved),
        alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return std::nullopt;
    copyRows(decoded.get(), alpha, picture);
    picture.setColorSpace(colourSpace());
    return picture;
}

QColorSpace HeifReader::colourSpace() const
{
    const heif_image_handle *handle = m_handle.get();
    switch (heif_image_handle_get_color_profile_type(handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
            return {};
        return QColorSpace::fromIccProfile(icc);
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok)
            return {};
        const QColorSpace space = fromCodePoints(*nclx);
        heif_nclx_color_profile_free(nclx);
        return space;
    }
    default:
        return {};
    }
}
