# Precompiled headers: the standard headers every folder includes, gtest for
# the tests, and the Qt headers only for the window layer, whose every source
# includes Qt. Elsewhere Qt's keyword macros would rename code's own names
# (a test's "slots" array).
option(NERIO_PCH "Precompile the standard and Qt headers" ON)

set(NERIO_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstring> <deque>
  <filesystem> <functional> <map> <memory> <mutex> <optional> <set> <string>
  <string_view> <thread> <utility> <vector>)
set(NERIO_PCH_QT
  <QApplication> <QClipboard> <QFontMetrics> <QImage> <QKeyEvent> <QLineEdit>
  <QMouseEvent> <QPainter> <QScreen> <QScrollBar> <QTimer> <QWidget>)

# ccache only reuses objects built with a precompiled header when told that
# the header's macros and time stamps may be trusted.
if(NERIO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  list(PREPEND CMAKE_CXX_COMPILER_LAUNCHER
       ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros)
endif()

# nerio_precompile(<target> [QT] [TEST])
function(nerio_precompile target)
  if(NOT NERIO_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "QT;TEST" "" "" ${ARGN})
  set(headers ${NERIO_PCH_STD})
  if(PCH_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(PCH_QT)
    list(APPEND headers ${NERIO_PCH_QT})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The same for a target made from <sources>, linking <links>: a target of a
# few files does not win back its header's own compile, and only one linking
# Qt Widgets itself gets the Qt headers.
function(nerio_precompile_sources target sources)
  list(LENGTH sources count)
  if(count LESS 4)
    return()
  endif()
  set(kinds)
  if("TEST" IN_LIST ARGN)
    list(APPEND kinds TEST)
  endif()
  if("Qt6::Widgets" IN_LIST ARGN)
    list(APPEND kinds QT)
  endif()
  nerio_precompile(${target} ${kinds})
endfunction()
