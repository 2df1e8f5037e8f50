#pragma once

#include "drobject.h"

#include <QString>

#include <memory>
#include <vector>

// The annotations of one photograph, owned, in drawing order: the first is drawn first, the last
// is topmost.
class CDrMgr final
{
public:
    using List = std::vector<std::unique_ptr<CDrObject>>;

    // The comment icon among the program's pictures.
    static const QString kCommentIconPath;

    CDrMgr() = default;
    CDrMgr(const CDrMgr &) = delete;
    CDrMgr &operator=(const CDrMgr &) = delete;

    // Loads the comment icon and makes the comment font; done once when the editor starts.
    static void InitCommentResources(const QString &iconPath = kCommentIconPath);

    int GetCount() const { return int(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    CDrObject *GetAt(int index) const { return m_objects.at(size_t(index)).get(); }
    List::const_iterator begin() const { return m_objects.begin(); }
    List::const_iterator end() const { return m_objects.end(); }

    CDrObject *AddTail(std::unique_ptr<CDrObject> object);
    bool Contains(const CDrObject *object) const;
    // Hands the object back to the caller; nothing when it is not in the list.
    std::unique_ptr<CDrObject> Remove(const CDrObject *object);
    void RemoveAllObjects();

    // The topmost object that the point hits, or none.
    CDrObject *HitTestTopmost(const DrTransform &transform, QPoint canvas, QPointF image) const;
    // Replaces this list by independent copies of source's objects, in source order.
    void CopyList(const CDrMgr &source);

    // The comment block of one photograph's item in the product XML; empty for an empty list.
    QString WriteCommentXml() const;
    // Rebuilds the list from an item element's comment block: "Line" elements become lines,
    // every other child a comment; a child that lacks a value is skipped.
    void ReadCommentXml(const std::shared_ptr<NvXml::CXmlNode> &item);

private:
    List m_objects;
};
