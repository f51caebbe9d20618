#pragma once
// Button faces of the link-group editor, per language: join button of
// group k is nJoin + k (hover nJoinHover + k).

#include "platform/core/WinTypes.h"

struct LinkFaceIds {
    UINT nAdd, nAddHover;
    UINT nUndo, nUndoHover;
    UINT nJoin, nJoinHover;
    UINT nOK, nOKHover;
};
inline constexpr LinkFaceIds LINK_FACES_ZH = {896, 897, 898, 899, 904, 899, 910, 911};
inline constexpr LinkFaceIds LINK_FACES_EN = {915, 914, 919, 918, 924, 919, 917, 916};
