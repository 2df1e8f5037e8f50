/*
 * Owns the annotations in one vector whose order is the stacking order: hits are searched from the
 * back, while copying and the XML run from the front. The pointers that AddTail and HitTestTopmost
 * hand out stay valid while the vector grows, but not once the object is destroyed by
 * RemoveAllObjects, CopyList or ReadCommentXml.
 */
#include "drmgr.h"

#include "drcomment.h"
#include "drline.h"
#include "service/xmlnode.h"
#include "skin/pictures.h"

#include <algorithm>

const QString CDrMgr::kCommentIconPath = Pictures::path(Pictures::kCommentIcon);

namespace {

const QString kLineElement = QStringLiteral("Line");

// The element name picks the class, then ReadXml decides whether the object is kept; nullptr makes
// ReadCommentXml pass over the element.
std::unique_ptr<CDrObject> readObject(const std::shared_ptr<NvXml::CXmlNode> &element)
{
    std::unique_ptr<CDrObject> object;
    if (element->GetName() == kLineElement)
        object = std::make_unique<CDrLine>();
    else
        object = std::make_unique<CDrComment>();
    if (!object->ReadXml(element))
        return nullptr;
    return object;
}

} // namespace

void CDrMgr::InitCommentResources(const QString &iconPath)
{
    CDrComment::InitResources(iconPath);
}

CDrObject *CDrMgr::AddTail(std::unique_ptr<CDrObject> object)
{
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

bool CDrMgr::Contains(const CDrObject *object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [object](const auto &o) { return o.get() == object; });
}

std::unique_ptr<CDrObject> CDrMgr::Remove(const CDrObject *object)
{
    const auto found
        = std::find_if(m_objects.begin(), m_objects.end(), [object](const auto &o) { return o.get() == object; });
    if (found == m_objects.end())
        return nullptr;
    // Ownership is moved out first, since erase would otherwise destroy the object the caller is
    // to receive.
    std::unique_ptr<CDrObject> removed = std::move(*found);
    m_objects.erase(found);
    return removed;
}

void CDrMgr::RemoveAllObjects()
{
    m_objects.clear();
}

CDrObject *CDrMgr::HitTestTopmost(const DrTransform &transform, QPoint canvas, QPointF image) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if ((*it)->HitTest(transform, canvas, image))
            return it->get();
    }
    return nullptr;
}

void CDrMgr::CopyList(const CDrMgr &source)
{
    // Without this check, copying a list onto itself would clear it before it is read.
    if (&source == this)
        return;
    RemoveAllObjects();
    for (const auto &object : source.m_objects) {
        // CreateEmpty yields the same kind as the source object, so CopyFrom accepts it and no
        // kind is named here.
        std::unique_ptr<CDrObject> copy = object->CreateEmpty();
        copy->CopyFrom(*object);
        m_objects.push_back(std::move(copy));
    }
}

QString CDrMgr::WriteCommentXml() const
{
    if (m_objects.empty())
        return {};
    QString xml = QStringLiteral("\t\t<comment>\r\n\t\t\t<list>\r\n");
    // Text boxes add an empty string, so a list holding nothing else still writes the surrounding
    // block.
    for (const auto &object : m_objects)
        xml += object->WriteXml();
    xml += QStringLiteral("\t\t\t</list>\r\n\t\t</comment>\r\n");
    return xml;
}

void CDrMgr::ReadCommentXml(const std::shared_ptr<NvXml::CXmlNode> &item)
{
    // Cleared before the lookups, so an item without a comment block ends with an empty list, not
    // the previous photograph's.
    RemoveAllObjects();
    const auto comment = item ? item->GetChild(QStringLiteral("comment")) : nullptr;
    const auto list = NvXml::IsPresent(comment) ? comment->GetChild(QStringLiteral("list")) : nullptr;
    if (!NvXml::IsPresent(list))
        return;
    const auto children = list->GetChildren();
    for (int i = 0; children && i < children->GetCount(); ++i) {
        if (auto object = readObject(children->GetItem(i)))
            m_objects.push_back(std::move(object));
    }
}
