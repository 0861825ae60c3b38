# Run by ctest (cmake -P) for one row of cmake/LayerChecks.cmake: the probe must compile
# with the include path of a module that may use the header, and must stop with the
# header not found for a module that may not. The first half keeps the second honest: a
# header that is gone or broken would also fail to compile.
foreach(var BUILD_DIR CONFIG HEADER ALLOWED FORBIDDEN ALLOWED_TARGET FORBIDDEN_TARGET)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLayer.cmake: ${var} not given")
  endif()
endforeach()

set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" ${config_args} --target "${ALLOWED_TARGET}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ALLOWED} may include ${HEADER}, but it does not compile there, so "
    "the check below would prove nothing:\n${out}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" ${config_args} --target "${FORBIDDEN_TARGET}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "${FORBIDDEN} can include ${HEADER}: the layer rule is not kept by the build")
endif()
string(REPLACE "." "\\." header_re "${HEADER}")
# GCC: "fatal error: backend/Mat4.h: No such file or directory";
# clang: "fatal error: 'backend/Mat4.h' file not found".
if(NOT out MATCHES "${header_re}'?:? (No such file or directory|file not found)")
  message(FATAL_ERROR "${FORBIDDEN} failed to compile the probe, but not because ${HEADER} "
    "was out of reach:\n${out}")
endif()
message(STATUS "${FORBIDDEN} cannot include ${HEADER}; ${ALLOWED} can")
