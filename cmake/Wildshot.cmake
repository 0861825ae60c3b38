# Folders are named from this project's own source tree (never CMAKE_SOURCE_DIR), so that
# Wildshot also builds as a part of a bigger build through add_subdirectory.
set(WILDSHOT_SRC_DIR "${PROJECT_SOURCE_DIR}/src")
set(WILDSHOT_INCLUDE_STAGE "${PROJECT_BINARY_DIR}/include")

# The layer rules of DESIGN.md are kept by the include path. A header is included by its
# path under src/ ("engine/core/Vec3.h", "game/gamecontroller.h"), but src/ itself is on
# no include path: each target gets a folder of its own in the build tree that links to
# its own source folders only, and passes it on to whoever links the target. So a header
# is found exactly where its module is a dependency, and game code reaching for backend/,
# or engine code reaching for game/, stops at "No such file" (cmake/layers/ shows it).
function(wildshot_publish_headers target scope)
  set(stage "${WILDSHOT_INCLUDE_STAGE}/${target}")
  foreach(path IN LISTS ARGN)
    file(RELATIVE_PATH rel "${WILDSHOT_SRC_DIR}" "${path}")
    if(rel STREQUAL "" OR rel MATCHES "^\\.\\./")
      message(FATAL_ERROR "${target}: ${path} is not a folder or header under src/")
    endif()
    get_filename_component(parent "${stage}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${path}" "${stage}/${rel}" RESULT failed SYMBOLIC)
    if(failed)
      message(FATAL_ERROR "${target}: cannot link ${stage}/${rel} to ${path}: ${failed}")
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "${stage}")
endfunction()

# One folder = one library target. Sources are picked up from the folder so that adding a
# file needs no edit here. `dir` may be relative to the calling CMakeLists.txt.
function(wildshot_module target dir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    # The headers are C++20, so whoever includes them builds as C++20 too.
    target_compile_features(${target} PUBLIC cxx_std_20)
    wildshot_publish_headers(${target} PUBLIC "${dir}")
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    # A folder that only has headers so far.
    add_library(${target} INTERFACE)
    target_compile_features(${target} INTERFACE cxx_std_20)
    wildshot_publish_headers(${target} INTERFACE "${dir}")
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# How long one test case may take. The sanitizers make the same work several times slower.
if(WILDSHOT_SANITIZE)
  set(WILDSHOT_TEST_TIMEOUT 240)
else()
  set(WILDSHOT_TEST_TIMEOUT 60)
endif()

# One test executable per module folder; CTest sees each test case on its own. The test
# folder (the caller's) is on the include path for tests/common and each folder's fixtures.
function(wildshot_tests target dir)
  cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Only properties with a value: an empty one would take the next name for its value.
  set(properties TIMEOUT ${WILDSHOT_TEST_TIMEOUT})
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(WILDSHOT_TEST_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${WILDSHOT_TEST_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
