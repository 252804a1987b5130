# Adds the named subfolders of PARENT (all of them when none is named) that have a CMakeLists.txt.
function(fernwick_add_folders parent)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${parent}
        ${PROJECT_SOURCE_DIR}/${parent}/*/CMakeLists.txt)
    list(TRANSFORM lists REPLACE "/CMakeLists.txt" "" OUTPUT_VARIABLE present)
    if(NOT ARGN)
        set(ARGN ${present})
    endif()
    foreach(folder IN LISTS ARGN)
        if(folder IN_LIST present)
            add_subdirectory(${parent}/${folder})
        endif()
    endforeach()
endfunction()

# An otherwise empty target that owns a precompiled header for others to reuse.
function(fernwick_precompiled_header name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${FERNWICK_PRECOMPILED} ${ARGN})
endfunction()
fernwick_precompiled_header(common_header)

# Links TARGET privately to libraries by their pkg-config names.
function(fernwick_use_packages target)
    foreach(package IN LISTS ARGN)
        if(NOT TARGET PkgConfig::${package})
            pkg_check_modules(${package} REQUIRED IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${package})
    endforeach()
endfunction()

# A library of every source file in and below the current folder, but for a main.cpp.
#   USES       modules of ours whose headers it includes
#   PACKAGES   pkg-config names of the libraries it wraps
#   LIBRARIES  other libraries it wraps
function(fernwick_module name)
    cmake_parse_arguments(ARG "" "" "USES;PACKAGES;LIBRARIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name} PUBLIC ${ARG_USES} fmt::fmt PRIVATE ${ARG_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM common_header)
    fernwick_use_packages(${name} ${ARG_PACKAGES})
    set_property(GLOBAL APPEND PROPERTY FERNWICK_MODULES ${name})
endfunction()

# A program in bin/. Modules are linked whole: a component that only content names must not be dropped.
function(fernwick_program name)
    cmake_parse_arguments(ARG "" "PRECOMPILED" "SOURCES;USES;PACKAGES" ${ARGN})
    if(NOT ARG_PRECOMPILED)
        set(ARG_PRECOMPILED common_header)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    if(CMAKE_BUILD_TYPE STREQUAL Sanitize)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/LeakCheckOptions.cpp)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM ${ARG_PRECOMPILED})
    fernwick_use_packages(${name} ${ARG_PACKAGES})
    get_property(modules GLOBAL PROPERTY FERNWICK_MODULES)
    list(JOIN modules "," modules)
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${modules}")
endfunction()
