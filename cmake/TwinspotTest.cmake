# twinspot_add_test(NAME name SOURCES ... LIBS ... [LABELS ...])
# One thin GoogleTest executable per area; each test case becomes its own CTest entry
# so that `ctest -j` spreads them over the cores.
include(GoogleTest)
function(twinspot_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock twinspot_warnings)
    # Shared test helpers live in tests/support.
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # A first start takes the system's language: the tests (and the games they run) start in English
    # whatever the machine's locale.
    if(T_LABELS)
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "${T_LABELS}" TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8")
    else()
        gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8")
    endif()
endfunction()
