#include "canvasphotos.h"

#include "canvas/lmeditctrl.h"
#include "product/edithistory.h"
#include "product/imgfilearray.h"
#include "product/openproduct.h"

CCanvasPhotos::CCanvasPhotos(COpenProduct &product, CLmEditCtrl &canvas, const TrueSize::ScreenScale &screen)
    : m_product(product)
    , m_canvas(canvas)
    , m_screen(screen)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(kRestMs);
    QObject::connect(&m_rest, &QTimer::timeout, &m_rest, [this] { DecodeNeighbours(); });
}

bool CCanvasPhotos::Switch(int index)
{
    const int current = m_product.CurrentImage();
    if (Show(index))
        return true;
    // The canvas was emptied for the new picture: the current one goes back, so that what the
    // canvas holds is always the current photograph's.
    if (current >= 0)
        Show(current);
    return false;
}

bool CCanvasPhotos::Show(int index)
{
    CImgFile &photo = m_product.Images().GetAt(index);
    const bool trueSize = m_canvas.GetZoomMode() == CEditView::ZoomTrueSize && photo.IsMeasured();
    m_canvas.ResetImage();
    // A picture still being written to the working copy is at hand already; one decoded ahead is
    // taken once decoded, or else its decode is taken on by the worker while the thumbnail shows.
    const PhotoAhead ahead = m_ahead.Take(photo.workingPath);
    if (!photo.unstoredPicture.isNull())
        m_canvas.LoadImage(DecodedPhoto {photo.workingPath, {}, 0, photo.unstoredPicture, {}});
    else if (std::optional<DecodedPhoto> decoded = ahead.isFinished() ? CDecodeAhead::Fresh(ahead) : std::nullopt)
        m_canvas.LoadImage(*decoded);
    else if (!m_canvas.LoadImage(photo.workingPath, photo.thumbnail, ahead))
        return false;
    m_canvas.GetObjects().CopyList(photo.annotations);
    photo.History().SetBaseline(m_canvas.GetObjects());
    m_canvas.SetHistory(&photo.History());
    m_canvas.SetImageScale(photo.measurement.pixelsPerMm);
    if (trueSize && m_screen.IsCalibrated()) {
        m_canvas.SetZoomMode(CEditView::ZoomTrueSize);
        m_canvas.LayoutTrueSize();
    } else {
        m_canvas.SetZoomMode(CEditView::ZoomFit);
        m_canvas.FitToWindow();
    }
    if (m_canvas.GetMode() == CLmEditCtrl::ModeCrop)
        m_canvas.PlaceCropButtons();
    m_canvas.update();
    m_rest.start();
    return true;
}

void CCanvasPhotos::DropAhead()
{
    m_rest.stop();
    m_ahead.Clear();
}

void CCanvasPhotos::DecodeNeighbours()
{
    const int index = m_product.CurrentImage();
    if (index < 0)
        return;
    const CImgFileArray &photos = m_product.Images();
    // A photograph whose working copy is still being written is shown from its picture at hand.
    const auto pathAt = [&photos](int at) {
        return at >= 0 && at < photos.GetCount() && photos.GetAt(at).unstoredPicture.isNull()
            ? photos.GetAt(at).workingPath
            : QString();
    };
    m_ahead.Request({pathAt(index + 1), pathAt(index - 1)});
}

bool CCanvasPhotos::Store()
{
    if (m_product.CurrentImage() < 0)
        return true;
    if (!m_product.StoreCanvas(m_canvas.GetObjects(), EditedPicture()))
        return false;
    m_canvas.SetModified(false);
    return true;
}

void CCanvasPhotos::StoreBehind()
{
    if (m_product.CurrentImage() < 0)
        return;
    m_product.StoreCanvasBehind(m_canvas.GetObjects(), EditedPicture());
    m_canvas.SetModified(false);
}

std::optional<QImage> CCanvasPhotos::Unstored(CDrMgr &annotations) const
{
    if (m_product.CurrentImage() < 0)
        return QImage();
    if (m_canvas.IsMakingPicture())
        return std::nullopt;
    annotations.CopyList(m_canvas.GetObjects());
    const QImage *edited = EditedPicture();
    return edited ? *edited : QImage();
}

// The canvas's picture when the seller changed it; never the stand-in of a photograph whose file
// could not be read, which is no picture of it to write over its working copy.
const QImage *CCanvasPhotos::EditedPicture() const
{
    if (!m_canvas.IsModified())
        return nullptr;
    const QImage &picture = m_canvas.GetDisplayImage(); // the picture being made first
    return m_canvas.ShowsUnreadPhotograph() ? nullptr : &picture;
}
