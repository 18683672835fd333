# Helpers that turn the source folders into libraries, test and benchmark executables.
# A folder without sources yet produces no target, so the tree builds at every stage.

set(Y_LIBRARY_OF_core ycore)
set(Y_LIBRARY_OF_text ycore)

# Test suites that need a network server (they start it themselves on 127.0.0.1), as a regex alternation.
set(Y_NET_TEST_SUITES "YNoteWindowTest|YUpdateServiceTest|YUpdateWorkerTest|YDownloaderTest|YHTTPStreamTest|YSocketStreamTest|YTCPClientTest|YNetEntityTest|YPlatformReportTest")
# Test suites that need an X display with OpenGL (tools/test.sh runs them under xvfb-run); without a
# display they fail, they never skip.
set(Y_X11_TEST_SUITES "YXlibDisplayTest|YWindowSystemXvfbTest|YNativeMessageBoxTest|YGLXSurfaceTest|YOpenGLContextTest|YOpenGLTextureTest|YDrawerOpenGL[A-Za-z]*Test|YDemoEditorHarnessTest|YEditorHostXvfbTest|YDocumentationXvfbTest|YFileSelectorXvfbTest|YMetersXvfbTest")

function(y_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
        list(APPEND sources ${found})
        if(NOT DEFINED Y_LIBRARY_OF_${dir})
            set(Y_LIBRARY_OF_${dir} ${name} PARENT_SCOPE)
        endif()
    endforeach()
    set(libs)
    foreach(lib ${ARG_LIBS})
        if(TARGET ${lib} OR NOT lib MATCHES "^y")
            list(APPEND libs ${lib})
        endif()
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${libs})
    else()
        # Nothing built yet: an interface target keeps the dependency chain intact.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${libs})
    endif()
endfunction()

# Test sources compile in unity groups: up to Y_TEST_UNITY_SIZE sources of one folder, in the order of their
# names, share a translation unit, so that the headers and the inline code they instantiate are compiled
# once per group instead of once per source. A source added to a folder regroups that folder only. Sources
# that see Xlib's or OpenGL's headers (directly or through a header of their own) compile alone: those
# headers define macros (None, Bool, Status...) that would reach the other sources of a group; so do sources
# with a using-directive of a namespace of ours or of a host format at file scope, which would reach the rest
# of the group. Helpers of a test file live in its anonymous namespace under names no other test file of its
# folder uses.
set(Y_TEST_UNITY_SIZE 8 CACHE STRING "Test sources per unity translation unit (0 compiles each alone)")
function(y_group_test_sources exe)
    if(NOT Y_TEST_UNITY_SIZE GREATER 0)
        return()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tools/host/*.h
        ${CMAKE_SOURCE_DIR}/graphics/opengl/detail/*.h)
    set(native "<(X11|GL)/")
    foreach(header ${headers})
        file(STRINGS ${header} found REGEX "^#include <(X11|GL)/")
        if(found)
            get_filename_component(name ${header} NAME)
            string(REPLACE "." "\\." name ${name})
            string(APPEND native "|[\"/]${name}\"")
        endif()
    endforeach()
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A test's fixture in its anonymous namespace is the base of the test classes GoogleTest declares at
    # file scope; in a group the source is an included file, where GCC warns of that base.
    target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
    set(folder "")
    set(count 0)
    set(group 0)
    foreach(source ${ARGN})
        file(STRINGS ${source} alone REGEX "^(#include (${native})|using namespace [A-Z])")
        if(alone)
            continue()
        endif()
        get_filename_component(directory ${source} DIRECTORY)
        if(NOT directory STREQUAL folder OR count EQUAL Y_TEST_UNITY_SIZE)
            set(folder ${directory})
            set(count 0)
            math(EXPR group "${group} + 1")
        endif()
        math(EXPR count "${count} + 1")
        set_source_files_properties(${source} TARGET_DIRECTORY ${exe} PROPERTIES UNITY_GROUP ${exe}_${group})
    endforeach()
endfunction()

function(y_add_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    # Shared test support (allocation counting, temporary folders, exception capture) goes into every
    # test executable.
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
    set(exe ${folder}_tests)
    add_executable(${exe} ${sources} ${support})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${Y_LIBRARY_OF_${folder}} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # The tests' own code keeps the project's optimisation (the inline code of the headers it instantiates
    # must behave as it does in the libraries, down to the bits) but carries line tables only, which is what
    # a failing test's trace needs and a fraction of the full debug information's cost.
    target_compile_options(${exe} PRIVATE -g1)
    y_group_test_sources(${exe} ${sources})
    # Suites that talk to a server of their own on 127.0.0.1 carry the label "net", suites that need an X
    # display with OpenGL the label "x11", so they can be run or skipped as a group (ctest -L x11).
    set(environment "YQ_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
    set(labelled_filters)
    foreach(label net x11)
        string(TOUPPER ${label} upper)
        set(suites)
        foreach(source ${sources})
            file(STRINGS ${source} found REGEX "^TEST(_F|_P)?\\((${Y_${upper}_TEST_SUITES}),")
            foreach(line ${found})
                string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
                list(APPEND suites ${suite})
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES suites)
        if(suites)
            # Parameterised suites carry their instantiation's prefix ("Targets/Suite.Test/Case").
            set(patterns)
            foreach(suite ${suites})
                list(APPEND patterns "${suite}.*" "*/${suite}.*")
            endforeach()
            list(JOIN patterns ":" filter)
            list(APPEND labelled_filters ${filter})
            # A display test runs alone: a second client's drag and drop or a window's first paint waits
            # on the server, which tests running beside it on a small machine can hold up past the wait.
            set(serial)
            if(label STREQUAL "x11")
                set(serial RUN_SERIAL TRUE)
            endif()
            gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
                PROPERTIES ENVIRONMENT "${environment}" LABELS ${label} ${serial})
        endif()
    endforeach()
    if(labelled_filters)
        list(JOIN labelled_filters ":" others)
        gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${others}"
            PROPERTIES ENVIRONMENT "${environment}")
    else()
        gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

function(y_add_bench folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(exe ${folder}_bench)
    add_executable(${exe} ${sources})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${Y_LIBRARY_OF_${folder}} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    # Like the tests: the project's optimisation, line tables only.
    target_compile_options(${exe} PRIVATE -g1)
endfunction()
