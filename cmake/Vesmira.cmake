# Build helpers shared by every subsystem folder.
#
#   vsm_library(<folder> [EXCLUDE file ...] [DEPS ...])
#                                        static library vsm_<folder> from <folder>/*.cpp,
#                                        without the files named (an entry point beside it)
#   vsm_ui_library(<folder> [DEPS ...])  static library vsm_<folder>_ui from <folder>/ui/*.cpp (unity build)
#   vsm_tests(<folder> [QT] [DEPS ...] [SLOW suite ...])
#                                        test executable vsm_<folder>_tests from <folder>/tests/*.cpp
#   vsm_ui_tests(<folder> [DEPS ...] [SLOW suite ...])
#                                        test executable vsm_<folder>_ui_tests from <folder>/ui/tests/*.cpp,
#                                        with a QApplication (offscreen unless QT_QPA_PLATFORM is set)
#
# ctest runs each GoogleTest suite as one entry named after the suite; the SLOW
# suites start first, so that a machine without ctest's timing records of an
# earlier run does not end on them.
#
# A library or test executable whose folder holds no sources yet is skipped.
#
# Sources are globbed so that adding a file needs no edit here; CONFIGURE_DEPENDS
# re-runs the glob on every build.
#
# Build time: every library and test executable is a unity build (VSM_UNITY, on by
# default), so a batch of sources shares one parse of the headers; file-local names
# (anonymous namespaces, static functions, macros) are therefore unique within a
# folder's target: each test file's content sits in a namespace named after the
# file (model/tests/horizon_test.cpp: model_horizon_test_file). Tests compile at
# -Og -g1: the code under test is in the libraries, at the build type's level, and
# a failing test still names its file and line. The common system headers are precompiled
# once per kind of target (VSM_PCH), and lld links when it is installed.
# scripts/buildtime.sh shows where the time goes.

option(VSM_UNITY "Build libraries and tests as unity builds" ON)
# Each unit parses the project's headers, loads its precompiled header and
# compiles the inline functions it uses once more: a cold build on two cores
# spent about 4 s a unit on that. 32 sources a library unit and 48 a test unit
# (every test executable one unit) took a tenth off the build's compile time
# against 16 and 24; a build folder that still holds those old defaults takes
# the new ones, so that every build puts the same sources together.
set(VSM_UNITY_BATCH 32 CACHE STRING "Sources per unity unit of a library")
set(VSM_UNITY_TEST_BATCH 48 CACHE STRING "Sources per unity unit of a test executable")
if("$CACHE{VSM_UNITY_BATCH}" STREQUAL "16")
  set_property(CACHE VSM_UNITY_BATCH PROPERTY VALUE 32)
endif()
if("$CACHE{VSM_UNITY_TEST_BATCH}" STREQUAL "24")
  set_property(CACHE VSM_UNITY_TEST_BATCH PROPERTY VALUE 48)
endif()

# Precompiled headers: the standard, Qt and GoogleTest headers most files include,
# parsed once per kind of target instead of once per unity unit (they were a third
# of a test unit's compile time). One donor target a kind, built with that kind's
# flags; every target of the kind reuses its header. Only system headers go in, so
# a change of the project's own headers never rebuilds them.
option(VSM_PCH "Precompile the common system headers" ON)
set(_vsm_pch_std <algorithm> <array> <charconv> <cmath> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <functional> <limits> <map> <memory> <numbers> <optional> <set>
  <string> <string_view> <utility> <vector>)
set(_vsm_pch_qt <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent>
  <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPushButton> <QRadioButton> <QScrollBar>
  <QStyledItemDelegate> <QTimer> <QVBoxLayout> <QWidget>)
set(_vsm_pch_test <gtest/gtest.h> <fstream> <random> <sstream>)

function(_vsm_pch_donor kind)
  set(source ${CMAKE_BINARY_DIR}/vsm_pch_${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The donor of the ${kind} targets' precompiled header.\n")
  endif()
  add_library(vsm_pch_${kind} STATIC ${source})
  set_target_properties(vsm_pch_${kind} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(vsm_pch_${kind} PRIVATE ${ARGN})
endfunction()

if(VSM_PCH)
  _vsm_pch_donor(lib ${_vsm_pch_std})
  _vsm_pch_donor(ui ${_vsm_pch_std} ${_vsm_pch_qt})
  target_link_libraries(vsm_pch_ui PRIVATE Qt6::Widgets)
  _vsm_pch_donor(test ${_vsm_pch_std} ${_vsm_pch_test})
  target_link_libraries(vsm_pch_test PRIVATE GTest::gtest)
  # Not QTest: its macros read each test folder's own defines.
  _vsm_pch_donor(uitest ${_vsm_pch_std} ${_vsm_pch_qt} ${_vsm_pch_test})
  target_link_libraries(vsm_pch_uitest PRIVATE Qt6::Widgets GTest::gtest)
  foreach(kind test uitest)
    if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
      target_compile_options(vsm_pch_${kind} PRIVATE -Og -g1)
    endif()
  endforeach()
  # A precompiled header serves only compiles of its own code model (clang
  # refuses it, GCC passes it over and parses everything). A test executable
  # whose libraries link Qt takes Qt's -fPIC, so every test without Qt of its
  # own, and their donor, take -fPIC too.
  target_compile_options(vsm_pch_test PRIVATE -fPIC)
endif()

# kind: lib, ui, test or uitest (the flags of a library, a Qt library, a test
# executable, a test executable with Qt).
function(vsm_use_pch target kind)
  if(VSM_PCH)
    target_precompile_headers(${target} REUSE_FROM vsm_pch_${kind})
  endif()
endfunction()

function(_vsm_unity target batch)
  if(VSM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes every source but the unit's own as a header, and warns on each class
    # of a test or form whose base sits in that source's anonymous namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(vsm_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vsm_${folder} STATIC ${srcs} ${hdrs})
  target_include_directories(vsm_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vsm_${folder} PUBLIC ${ARG_DEPS})
  set_target_properties(vsm_${folder} PROPERTIES AUTOMOC OFF)
  _vsm_unity(vsm_${folder} ${VSM_UNITY_BATCH})
  vsm_use_pch(vsm_${folder} lib)
endfunction()

function(vsm_ui_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(NOT srcs)
    return()
  endif()
  add_library(vsm_${folder}_ui STATIC ${srcs} ${hdrs})
  target_include_directories(vsm_${folder}_ui PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vsm_${folder}_ui PUBLIC ${ARG_DEPS})
  _vsm_unity(vsm_${folder}_ui ${VSM_UNITY_BATCH})
  vsm_use_pch(vsm_${folder}_ui ui)
endfunction()

# QT: the tests need a QApplication; they get the shared Qt test main, which
# uses the offscreen platform unless QT_QPA_PLATFORM is set.
#
# Every suite's entry fails when it runs longer than VSM_TEST_TIMEOUT seconds,
# or the seconds TIMEOUTS gives it ("Suite=seconds"), so that a hang fails in
# minutes naming its suite.
function(vsm_tests folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS;SLOW;TIMEOUTS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  _vsm_test_executable(vsm_${folder}_tests "${srcs}" "${ARG_QT}" "${ARG_DEPS}"
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/data "${ARG_SLOW}" "${ARG_TIMEOUTS}")
endfunction()

# The tests of the folder's add_test calls that name no timeout of their own
# get VSM_TEST_TIMEOUT; called after them.
function(vsm_script_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${VSM_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

function(vsm_ui_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SLOW;TIMEOUTS" ${ARGN})
  if(NOT TARGET vsm_${folder}_ui)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/tests/*.cpp)
  _vsm_test_executable(vsm_${folder}_ui_tests "${srcs}" TRUE "${ARG_DEPS}"
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/tests/data "${ARG_SLOW}" "${ARG_TIMEOUTS}")
endfunction()

function(_vsm_test_executable name srcs qt deps datadir slow timeouts)
  if(NOT srcs)
    return()
  endif()
  set(ARG_QT ${qt})
  set(ARG_DEPS ${deps})
  add_executable(${name} ${srcs})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vsm_qt_testmain GTest::gtest GTest::gmock)
    vsm_use_pch(${name} uitest)
    # Test headers declare no Q_OBJECT classes (a test source that does includes
    # its own .moc), so the moc unit of a test is empty: loading the precompiled
    # header there cost about a second a test executable.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_compile_options(${name} PRIVATE -fPIC)
    vsm_use_pch(${name} test)
  endif()
  _vsm_unity(${name} ${VSM_UNITY_TEST_BATCH})
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${name} PRIVATE -Og -g1)
  endif()
  target_compile_definitions(${name} PRIVATE
    VSM_TEST_DATA_DIR="${datadir}"
    VSM_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  _vsm_test_suites(${name} "${slow}" "${timeouts}")
endfunction()

# One ctest entry per GoogleTest suite, listed when ctest starts (as
# gtest_discover_tests' PRE_TEST mode does) and again whenever the executable is
# newer than the list.
function(_vsm_test_suites name slow timeouts)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(EXE [==[$<TARGET_FILE:${name}>]==])
set(WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(OUT [==[${list_file}]==])
set(SLOW_SUITES [==[${slow}]==])
set(TIMEOUTS [==[${timeouts}]==])
set(DEFAULT_TIMEOUT [==[${VSM_TEST_TIMEOUT}]==])
if(NOT EXISTS \"\${EXE}\")
  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])
else()
  if(NOT EXISTS \"\${OUT}\" OR \"\${EXE}\" IS_NEWER_THAN \"\${OUT}\"
     OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${OUT}\"
     OR [==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==] IS_NEWER_THAN \"\${OUT}\")
    include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
  endif()
  include(\"\${OUT}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
