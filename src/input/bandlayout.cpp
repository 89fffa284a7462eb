/*
 * Loads, saves and applies the order, style and width of the top bars' bands. ReadBandRecords
 * turns the settings sections into records, ApplyBandRecords rearranges a band list to match them,
 * and WriteBandRecords stores such a list again. The lock helpers change style bits that the
 * records keep, so the lock state is saved along with the layout.
 */
#include "bandlayout.h"

#include "settings.h"

using namespace Qt::StringLiterals;

namespace {
const QString kCtrlId = u"CtrlID"_s;
const QString kStyle = u"Style"_s;
const QString kWindow = u"Window"_s;
} // namespace

QString BandSection(int position)
{
    return u"Band"_s + QString::number(position).rightJustified(2, u'0');
}

QList<BandState> ReadBandRecords(const QString &file)
{
    QList<BandState> records;
    for (int p = 0; p < kBandPositions; ++p) {
        const QString section = BandSection(p);
        const int id = int(ReadSettingInt(section, kCtrlId, 0, file));
        if (id == 0)
            break;
        records.append({id, ReadSettingUInt(section, kStyle, 0, file),
                        int(ReadSettingInt(section, kWindow, 0, file))});
    }
    return records;
}

bool WriteBandRecords(const QString &file, const QList<BandState> &bands)
{
    bool ok = true;
    for (int i = 0; i < bands.size() && i < kBandPositions; ++i) {
        const QString section = BandSection(i);
        const BandState &band = bands[i];
        // The write stands left of && so that the remaining values are still written after one
        // fails.
        ok = WriteSettingInt(section, kCtrlId, band.childId, file) && ok;
        ok = WriteSettingUInt(section, kStyle, band.style & BandStyle::StoredMask, file) && ok;
        ok = WriteSettingInt(section, kWindow, band.width, file) && ok;
    }
    return ok;
}

void ApplyBandRecords(QList<BandState> &bands, const QList<BandState> &records)
{
    for (int p = 0; p < records.size() && p < kBandPositions; ++p) {
        const BandState &record = records[p];
        qsizetype from = -1;
        for (qsizetype i = 0; i < bands.size(); ++i) {
            if (bands[i].childId == record.childId) {
                from = i;
                break;
            }
        }
        // Skipping here also keeps an empty band list away from the position calculation. The
        // record still uses up its position: bands 1, 2, 3 with records 9, 3 become 1, 3, 2.
        if (from < 0)
            continue;
        // A position past the last band moves the band to the end.
        const qsizetype to = std::min<qsizetype>(p, bands.size() - 1);
        if (from != to)
            bands.move(from, to);
        BandState &band = bands[to];
        // Bits outside the mask, such as UseChevron, stay as the band had them.
        band.style = (band.style & ~BandStyle::StoredMask) | (record.style & BandStyle::StoredMask);
        band.width = record.width;
    }
}

bool AreBandsLocked(const QList<BandState> &bands)
{
    // A first band with neither gripper bit counts as locked; an empty list does not.
    return !bands.isEmpty() && !(bands.first().style & BandStyle::GripperAlways);
}

quint32 LockedStyle(quint32 style, bool lock)
{
    style &= ~(BandStyle::GripperAlways | BandStyle::NoGripper);
    return style | (lock ? BandStyle::NoGripper : BandStyle::GripperAlways);
}

void SetBandsLocked(QList<BandState> &bands, bool lock)
{
    for (BandState &band : bands)
        band.style = LockedStyle(band.style, lock);
}

QString BandLabelWithAccessKey(const QString &label)
{
    QString text = label;
    // Doubling comes first, or the inserted & would be doubled too: A&B(C) becomes A&&B(&C).
    text.replace(u'&', u"&&"_s);
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0)
        text.insert(open + 1, u'&');
    return text;
}
