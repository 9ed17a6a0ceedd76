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
    ravo_unity(${M_NAME})
    target_include_directories(${M_NAME} PUBLIC ${M_INCLUDE_ROOT})
    target_link_libraries(${M_NAME} PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# Headers that most files of a target parse, precompiled once per target: a cold build (what CI
# pays) spends most of its time parsing them again. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns
# it off, e.g. to check that every file includes what it uses.
set(RAVO_PCH_STD <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set> <string>
    <string_view> <unordered_map> <utility> <vector>)
function(ravo_precompile target)
    target_precompile_headers(${target} PRIVATE ${RAVO_PCH_STD} ${ARGN})
endfunction()

# ravo_unity(<target>)
# Compiles the target's sources a few to a unit where tools/unity_groups.py finds that none of them
# can see another's file-local names: a cold build (what CI pays) otherwise parses and generates the
# same library and test-framework templates once per file. The units are formed by
# ravo_unity_groups(), once every target is known: one run of the tool for the whole tree.
function(ravo_unity target)
    if(RAVO_UNITY)
        set_property(GLOBAL APPEND PROPERTY RAVO_UNITY_TARGETS ${target})
    endif()
endfunction()

function(ravo_unity_groups)
    get_property(targets GLOBAL PROPERTY RAVO_UNITY_TARGETS)
    if(NOT targets)
        return()
    endif()
    set(arguments)
    set(paths)
    foreach(target ${targets})
        get_target_property(sources ${target} SOURCES)
        get_target_property(directory ${target} SOURCE_DIR)
        list(APPEND arguments -- ${target})
        foreach(source ${sources})
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${directory})
            if(path MATCHES "\\.cpp$")
                list(APPEND arguments ${path})
                list(APPEND paths ${path})
            endif()
        endforeach()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py 8 ${arguments}
                    OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" groups "${groups}")
    foreach(line ${groups})
        string(REGEX MATCH "^([^ ]+) ([0-9]+) (.+)$" matched "${line}")
        set_source_files_properties(${CMAKE_MATCH_3} TARGET_DIRECTORY ${CMAKE_MATCH_1}
                                    PROPERTIES UNITY_GROUP ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    endforeach()
    # A file's names decide its unit: editing one forms the units again.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${paths})
endfunction()

# ravo_test(NAME <exe> LABEL <ctest label> SOURCES ... LIBS ... [SHARDS n] [COST c])
# One GoogleTest executable, run by CTest in shards carrying LABEL (GoogleTest's own sharding, one
# shard per source file unless SHARDS says more): a sanitized test program takes most of a second
# to start, far more than most of its tests, and many tests spend their time waiting on the
# fixture servers, which shards running side by side overlap. CTest starts the shards of highest
# COST first, so a program of long tests does not end the run alone. A single test: run the
# program with --gtest_filter.
function(ravo_test)
    cmake_parse_arguments(T "" "NAME;LABEL;SHARDS;COST" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SOURCES)
        return()  # a test folder whose first file is not written yet
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ravo_test_support GTest::gtest GTest::gmock)
    target_precompile_headers(${T_NAME} REUSE_FROM ravo_app_test_support)
    ravo_unity(${T_NAME})
    if(NOT T_SHARDS)
        list(LENGTH T_SOURCES T_SHARDS)
    endif()
    if(NOT T_COST)
        set(T_COST 0)
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${T_NAME}/${index} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME}/${index} PROPERTIES LABELS ${T_LABEL} COST ${T_COST}
            ENVIRONMENT "RAVO_TESTING=1;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
