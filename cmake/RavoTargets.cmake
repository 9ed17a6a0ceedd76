# Helpers shared by every CMakeLists.txt of the tree.

# ravo_module(NAME <target> [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [INCLUDE_ROOT dir])
# A static library whose headers are included as "<folder>/<Header>.h" from INCLUDE_ROOT.
function(ravo_module)
    cmake_parse_arguments(M "" "NAME;INCLUDE_ROOT" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(NOT M_SOURCES)
        # A module whose sources have not been written yet: headers only.
        add_library(${M_NAME} INTERFACE)
        target_include_directories(${M_NAME} INTERFACE ${M_INCLUDE_ROOT})
        target_link_libraries(${M_NAME} INTERFACE ${M_PUBLIC_LIBS})
        return()
    endif()
    add_library(${M_NAME} STATIC ${M_SOURCES})
    target_include_directories(${M_NAME} PUBLIC ${M_INCLUDE_ROOT})
    target_link_libraries(${M_NAME} PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# ravo_test(NAME <exe> LABEL <ctest label> SOURCES ... LIBS ...)
# One GoogleTest executable; each test case becomes a CTest test carrying LABEL.
function(ravo_test)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SOURCES)
        return()  # a test folder whose first file is not written yet
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ravo_test_support GTest::gtest GTest::gmock)
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "RAVO_TESTING=1"
        DISCOVERY_TIMEOUT 60)
endfunction()
