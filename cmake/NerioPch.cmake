# Precompiled headers, only for the window layer: its every source includes
# Qt's widget headers, whose parse costs more than the header's load. Folders
# that include only standard headers (and gtest) compiled no faster with one
# at -O2 -g, where code generation dominates; and elsewhere Qt's keyword
# macros would rename code's own names (a test's "slots" array).
option(NERIO_PCH "Precompile the Qt and standard headers of the window layer" ON)

set(NERIO_PCH_HEADERS
  <algorithm> <functional> <memory> <string> <vector>
  <QApplication> <QClipboard> <QFontMetrics> <QImage> <QKeyEvent> <QLineEdit>
  <QMouseEvent> <QPainter> <QScreen> <QScrollBar> <QTimer> <QWidget>)

# ccache only reuses objects built with a precompiled header when told that
# the header's macros and time stamps may be trusted.
if(NERIO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  list(PREPEND CMAKE_CXX_COMPILER_LAUNCHER
       ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros)
endif()

# nerio_precompile(<target> <links>...): only a target linking Qt Widgets
# itself gets the headers.
function(nerio_precompile target)
  if(NERIO_PCH AND "Qt6::Widgets" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE ${NERIO_PCH_HEADERS})
  endif()
endfunction()
