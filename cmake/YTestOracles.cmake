# Independent reference libraries that the tests compare the framework's own measurements against.
# libebur128 (Debian libebur128-dev) measures EBU R128 loudness for the loudness computers' tests.
if(TARGET dsp_tests)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
    target_link_libraries(dsp_tests PRIVATE PkgConfig::EBUR128)
endif()
