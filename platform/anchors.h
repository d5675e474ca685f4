// Anchors: a control keeps its distances to the chosen edges of its parent when
// the parent is resized. Anchored left and right, it stretches with the parent's
// width; anchored right only, it moves with the right edge; anchored to neither
// side it keeps its place (the same vertically).
//
// The distances are taken when the control is anchored and again whenever the
// program moves or resizes the control itself, so code that places a control
// by hand sets the distances that later resizes keep.
#pragma once

#include <QFlags>

class QWidget;

namespace ondalis {

enum class Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

inline constexpr Anchors kAnchorLeftTop = Anchors(Anchor::Left) | Anchor::Top;
inline constexpr Anchors kAnchorAll =
    Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom;

// Anchors w (which must have a parent) to the given edges of its parent.
// Left and top alone (the default of every control) need no call.
void setAnchors(QWidget *w, Anchors anchors);

}  // namespace ondalis
