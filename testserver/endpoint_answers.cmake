# Answers for every end point of the client's table, in a library of their own: the answers
# instantiate every message type, which is heavy to compile, so only the targets that use them
# link it (one file per schema, unoptimised).
include(${PROJECT_SOURCE_DIR}/client/net/messages/endpoint_groups.cmake)
set(_answer_sources endpoint_answers.cpp)
set(_answer_groups "")
foreach(GROUP ${LUDRA_ENDPOINT_GROUPS})
  configure_file(endpoint_answers_group.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/endpoint_answers_${GROUP}.cpp @ONLY)
  list(APPEND _answer_sources ${CMAKE_CURRENT_BINARY_DIR}/endpoint_answers_${GROUP}.cpp)
  string(APPEND _answer_groups "LUDRA_ANSWER_GROUP(${GROUP})")
endforeach()
ludra_library(ludra_testserver_answers SOURCES ${_answer_sources} DEPS ludra_testserver_lib ludra_protocol Boost::json)
target_compile_definitions(ludra_testserver_answers PRIVATE "LUDRA_ANSWER_GROUPS=${_answer_groups}")
set_property(TARGET ludra_testserver_answers PROPERTY JOB_POOL_COMPILE ludra_heavy_compile)
set_source_files_properties(${_answer_sources} PROPERTIES COMPILE_OPTIONS "-O0;-g0" SKIP_PRECOMPILE_HEADERS ON)
