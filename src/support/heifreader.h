#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>
#include <optional>

class QColorSpace;
struct heif_context;
struct heif_image_handle;

// Reads the main picture of a HEIF file (HEIC, as phones take them) held in memory, upright as the
// file's own rotation and mirroring ask, in 32-bit pixels with the file's colour space. Made only
// for bytes that Recognises accepted (which loads the library).
class HeifReader final
{
public:
    explicit HeifReader(const QByteArray &bytes);
    ~HeifReader();
    HeifReader(const HeifReader &) = delete;
    HeifReader &operator=(const HeifReader &) = delete;

    // Whether the bytes begin like a HEIF file this library can read.
    static bool Recognises(const QByteArray &bytes);

    // False when the file's structure cannot be read.
    bool Open();
    QSize Size() const; // upright
    bool CarriesMetadata() const; // Exif or XMP blocks
    std::optional<QImage> Read();

private:
    QColorSpace colourSpace() const;

    const QByteArray m_bytes; // the library reads them in place while open
    std::unique_ptr<heif_context, void (*)(heif_context *)> m_context;
    std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle *)> m_handle;
};
