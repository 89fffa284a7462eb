#pragma once

// The band layout of the top bars: one section "Band%02d" per band position
// (Band00 to Band19) with the band's child id ("CtrlID"), its style bits
// ("Style": break, hidden, gripper, no gripper) and its width ("Window").
// Window-free: the bar set keeps its bands as BandState and maps them onto
// its tool bars.

#include <QList>
#include <QString>

namespace BandStyle {
inline constexpr quint32 Break = 0x1;           // starts a new line
inline constexpr quint32 Hidden = 0x8;
inline constexpr quint32 FixedBitmap = 0x20;    // background picture fixed to the bar
inline constexpr quint32 GripperAlways = 0x80;  // movable
inline constexpr quint32 NoGripper = 0x100;     // locked
inline constexpr quint32 UseChevron = 0x200;
// The bits the record keeps.
inline constexpr quint32 StoredMask = Break | Hidden | GripperAlways | NoGripper;
} // namespace BandStyle

inline constexpr int kBandPositions = 20;

struct BandState
{
    int childId = 0;
    quint32 style = 0;
    int width = 0; // pixels; 0 when not known yet

    friend bool operator==(const BandState &, const BandState &) = default;
};

// "Band00" ... "Band19".
QString BandSection(int position);

// The records in position order, up to the first position without a
// "CtrlID" (or with CtrlID 0).
QList<BandState> ReadBandRecords(const QString &file);
// One section per band, in order; the style is stored AND StoredMask.
bool WriteBandRecords(const QString &file, const QList<BandState> &bands);

// Applies the records to the bands: record p moves the band with its child
// id to position p (when it is not already there) and takes the record's
// stored style bits and width. A record naming no band is ignored; bands
// that no record names keep their places.
void ApplyBandRecords(QList<BandState> &bands, const QList<BandState> &records);

// Locked bands have no gripper: the first band decides.
bool AreBandsLocked(const QList<BandState> &bands);
quint32 LockedStyle(quint32 style, bool lock);
void SetBandsLocked(QList<BandState> &bands, bool lock);

// The label as the bar draws it: "&" inserted after the first "(", so that
// "アドレス(D)" shows D as its access key ("アドレス(&D)"). Other "&" are
// doubled so they show as themselves.
QString BandLabelWithAccessKey(const QString &label);
