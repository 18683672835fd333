# Independent reference libraries that the tests compare the framework's own measurements against.
# libebur128 (Debian libebur128-dev) measures EBU R128 loudness for the loudness computers' and the loudness
# meters' tests.
set(Y_LOUDNESS_ORACLE_TESTS dsp_tests effectbase_tests)
foreach(target ${Y_LOUDNESS_ORACLE_TESTS})
    if(TARGET ${target})
        find_package(PkgConfig REQUIRED)
        pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
        target_link_libraries(${target} PRIVATE PkgConfig::EBUR128)
    endif()
endforeach()
