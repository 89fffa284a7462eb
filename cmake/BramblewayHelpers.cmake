# Test registration helpers. Every test runs offscreen with its own temporary
# profile (the fixtures create it), so tests may run in parallel.

# A test of a window-free library: built in the sanitizer build too.
function(bw_add_core_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS core
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BW_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# A test with widgets (offscreen QPA), possibly with the real engine.
function(bw_add_gui_test name)
    if(BW_CORE_ONLY)
        return()
    endif()
    cmake_parse_arguments(T "ENGINE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    # The test support gives every widget test its warning check.
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS} bw_testsupport_core)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(labels gui)
    if(T_ENGINE)
        set(labels engine)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS ${labels}
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BW_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QTWEBENGINE_DISABLE_GPU=1")
endfunction()

# One static library per source folder, made of every .cpp/.h in it. Public
# include directory: the folder itself.
function(bw_add_folder_library name)
    cmake_parse_arguments(L "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()
