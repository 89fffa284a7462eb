#pragma once

// What the tab bar draws its icons from: the shared 16 by 16 image list with
// its overlay images (1 page locked, 2 automatic reload, 3 both). The shared
// image list provides it; tests and benchmarks use their own.

class QPainter;
class QPoint;

class CTabImageSource
{
public:
    virtual ~CTabImageSource() = default;
    // Draws image index with overlay image overlay (0: none) over it,
    // transparently, with its top-left corner at topLeft.
    virtual void DrawImage(QPainter &painter, const QPoint &topLeft, int index, int overlay) const = 0;
};

class CComImageList;

// The tab bar's view of the shared image list.
class CComImageListTabSource final : public CTabImageSource
{
public:
    explicit CComImageListTabSource(const CComImageList &images);
    void DrawImage(QPainter &painter, const QPoint &topLeft, int index, int overlay) const override;

private:
    const CComImageList &m_images;
};
