# Runs TOOL with ARGS (a blank-separated list) and fails unless it exits with EXPECTED and, for a usage
# error, prints the usage text.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${TOOL} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECTED)
    message(FATAL_ERROR "'${ARGS}' exited with ${code}, expected ${EXPECTED}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "Usage:")
    message(FATAL_ERROR "'${ARGS}' printed no usage text:\n${out}${err}")
endif()
