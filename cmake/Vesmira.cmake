# Build helpers shared by every subsystem folder.
#
#   vsm_library(<folder> [DEPS ...])     static library vsm_<folder> from <folder>/*.cpp
#   vsm_ui_library(<folder> [DEPS ...])  static library vsm_<folder>_ui from <folder>/ui/*.cpp (unity build)
#   vsm_tests(<folder> [QT] [DEPS ...])  test executable vsm_<folder>_tests from <folder>/tests/*.cpp
#
# Sources are globbed so that adding a file needs no edit here; CONFIGURE_DEPENDS
# re-runs the glob on every build.

function(vsm_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vsm_${folder} STATIC ${srcs} ${hdrs})
  target_include_directories(vsm_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vsm_${folder} PUBLIC ${ARG_DEPS})
  set_target_properties(vsm_${folder} PROPERTIES AUTOMOC OFF)
endfunction()

function(vsm_ui_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  add_library(vsm_${folder}_ui STATIC ${srcs} ${hdrs})
  target_include_directories(vsm_${folder}_ui PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vsm_${folder}_ui PUBLIC ${ARG_DEPS})
  set_target_properties(vsm_${folder}_ui PROPERTIES UNITY_BUILD ON)
endfunction()

# QT: the tests need a QApplication; they get the shared Qt test main, which
# uses the offscreen platform unless QT_QPA_PLATFORM is set.
function(vsm_tests folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(vsm_${folder}_tests ${srcs})
  if(ARG_QT)
    target_link_libraries(vsm_${folder}_tests PRIVATE ${ARG_DEPS} vsm_qt_testmain GTest::gtest GTest::gmock)
  else()
    target_link_libraries(vsm_${folder}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    set_target_properties(vsm_${folder}_tests PROPERTIES AUTOMOC OFF)
  endif()
  target_compile_definitions(vsm_${folder}_tests PRIVATE
    VSM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    VSM_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(vsm_${folder}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
