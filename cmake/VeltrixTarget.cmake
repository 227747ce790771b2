# Common compile settings for every target of the project.
function(veltrix_compile_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    # GCC 12 reports std::string concatenation as overlapping memcpy at -O3 (GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(VELTRIX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VELTRIX_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(VELTRIX_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address)
        target_link_options(${target} PRIVATE -fsanitize=address)
    endif()
endfunction()

# veltrix_library(<folder-name> [DEPENDS libs...])
# One static library per source folder, named veltrix_<name>; sources are the folder's
# .cpp files (ui/ subfolders are libraries of their own).
function(veltrix_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(veltrix_${name} STATIC ${sources})
    target_include_directories(veltrix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veltrix_${name} PUBLIC ${ARG_DEPENDS})
    veltrix_compile_options(veltrix_${name})
endfunction()

# Tests that exercise our own memory handling (readers of outside input, the model core, the
# generator, the command-line library) carry the label "memory": the sanitized build makes and
# runs only those (target veltrix_memory_tests).
function(veltrix_memory_test name)
    set_property(GLOBAL APPEND PROPERTY VELTRIX_MEMORY_TESTS ${name})
endfunction()

# veltrix_test(<name> SOURCES files... LIBS libs... [MEMORY] [ENVIRONMENT NAME=value...])
function(veltrix_test name)
    cmake_parse_arguments(ARG "MEMORY" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    set(labels plain)
    if(ARG_MEMORY)
        set(labels memory)
        veltrix_memory_test(${name})
    endif()
    # A test that gives its own leak-check options starts them with the suppressions itself.
    if("${ARG_ENVIRONMENT}" MATCHES "LSAN_OPTIONS=")
        set(environment ${ARG_ENVIRONMENT})
    else()
        set(environment LSAN_OPTIONS=suppressions=${VELTRIX_LSAN_SUPPRESSIONS} ${ARG_ENVIRONMENT})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE VELTRIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                               VELTRIX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    veltrix_compile_options(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300
                         ENVIRONMENT "${environment}" LABELS ${labels})
endfunction()

# veltrix_ui_library(<name> [DEPENDS libs...])
# A library of windows: the folder's .cpp files with moc, uic (.ui beside them) and rcc (.qrc)
# run on them. Named veltrix_<name>, e.g. veltrix_shell or veltrix_generation_ui.
function(veltrix_ui_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(veltrix_${name} STATIC ${sources})
    set_target_properties(veltrix_${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    target_include_directories(veltrix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veltrix_${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${ARG_DEPENDS})
    veltrix_compile_options(veltrix_${name})
endfunction()

# Leaks inside the libraries we load (Qt, the database clients) are theirs, not ours.
set(VELTRIX_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/support/lsan_libraries.supp)

# A private runtime folder for Qt under test (Qt wants it to exist with mode 0700).
set(VELTRIX_XDG_RUNTIME_DIR ${CMAKE_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${VELTRIX_XDG_RUNTIME_DIR})
file(CHMOD ${VELTRIX_XDG_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# veltrix_qt_test(<name> SOURCES files... LIBS libs... [ENVIRONMENT NAME=value...])
# One Qt Test program (QTEST_MAIN) run as one CTest test on the offscreen platform.
function(veltrix_qt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE VELTRIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                               VELTRIX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    veltrix_compile_options(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS window ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${VELTRIX_XDG_RUNTIME_DIR};LSAN_OPTIONS=suppressions=${VELTRIX_LSAN_SUPPRESSIONS};${ARG_ENVIRONMENT}")
endfunction()
