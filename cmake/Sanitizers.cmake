# The checked builds: AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer
# for the whole suite, and libFuzzer's coverage for the readers' fuzz targets.

if(WILDSHOT_SANITIZE)
  # float-cast-overflow, a number from a file cast to an integer it does not fit, is named
  # because GCC leaves it out of "undefined". No recovery: the first report fails the run.
  set(WILDSHOT_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${WILDSHOT_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${WILDSHOT_SANITIZER_FLAGS})
  # Leaks of the system's own libraries that the window test loads (D-Bus); ours are still
  # reported.
  set(WILDSHOT_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  # For the game's executable: Mesa's driver stays loaded to the end (see the file).
  add_library(wildshot_keep_libraries_loaded OBJECT
    ${PROJECT_SOURCE_DIR}/cmake/sanitizer/KeepLibrariesLoaded.cpp)
endif()

if(WILDSHOT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WILDSHOT_FUZZ needs clang for libFuzzer: configure with "
      "CXX=clang++-14 CC=clang-14 (scripts/fuzz does)")
  endif()
  # Every library gets the fuzzer's coverage counters; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(WILDSHOT_SANITIZE)
    # Clang 14 cannot assemble a coroutine that has both the counters and the function
    # check's prologue ("Cannot represent a difference across sections"). That check only
    # sees calls through a function pointer of the wrong type, which C++ code hardly makes.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
