# Build helpers shared by every folder.
#
# The Windows build (WIN32) makes the double-width forms only; the host build
# makes every library that uses RtNumber twice: _f32 (handheld) and _f64.

if(WIN32)
    set(QVX_WIDTHS f64)
    set(QVX_PLATFORM win32)
else()
    set(QVX_WIDTHS f32 f64)
    set(QVX_PLATFORM posix)
endif()

set(QVX_COMMON_OPTIONS -Wall -Wextra -fwrapv)
if(NOT WIN32)
    list(APPEND QVX_COMMON_OPTIONS -funsigned-char)
endif()

option(QVX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QVX_SANITIZE)
    list(APPEND QVX_COMMON_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer
         -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The hottest code (the renderer's pixel loops, the path finder, the collision
# queries, the asset generator) is optimised whatever the build type, but not
# under the sanitizers: there -O2 made the renderer's drawer instances alone
# take 121 s to compile (26 s without), and those tests look for faults, not speed.
if(QVX_SANITIZE)
    set(QVX_OPTIMIZE_HOT_CODE)
else()
    set(QVX_OPTIMIZE_HOT_CODE -O2)
endif()

# A faster linker where the machine has one (the set-up installs both): mold
# for the native builds, lld for mingw-w64. Links were a fifth of a build.
include(CheckLinkerFlag)
if(MINGW)
    set(QVX_FAST_LINKER -fuse-ld=lld)
else()
    set(QVX_FAST_LINKER -fuse-ld=mold)
endif()
check_linker_flag(CXX ${QVX_FAST_LINKER} QVX_HAVE_FAST_LINKER)
if(QVX_HAVE_FAST_LINKER)
    add_link_options(${QVX_FAST_LINKER})
endif()

# Static linking of the MinGW runtime, so Wine needs no extra DLLs. Outside
# libraries are found as static archives too: mingw-w64's zlib also ships an
# import library, which find_library would otherwise prefer.
if(WIN32 AND MINGW)
    add_link_options(-static -static-libgcc -static-libstdc++)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
endif()

function(_qvx_apply_width target width)
    target_compile_options(${target} PRIVATE ${QVX_COMMON_OPTIONS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(width STREQUAL "f32")
        target_compile_definitions(${target} PUBLIC QVX_NUMBER_IS_FLOAT=1)
    else()
        target_compile_definitions(${target} PUBLIC QVX_NUMBER_IS_FLOAT=0)
    endif()
endfunction()

# Width-suffixed names for project libraries (given without suffix); a link
# group (qvx_link_group) stands as it is.
function(_qvx_width_names out width)
    set(names)
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^\\$<LINK_GROUP:")
            list(APPEND names ${dep})
        else()
            list(APPEND names ${dep}_${width})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# qvx_link_group(out width libs...) sets out to the libraries in one group
# that the linker rescans until none of them adds a symbol: parts that call
# each other across a seam chosen by linking, in no particular order.
# A library built in one width only (qvx_softrender) is named as it is.
function(qvx_link_group out width)
    set(names)
    foreach(lib IN LISTS ARGN)
        if(TARGET ${lib})
            list(APPEND names ${lib})
        else()
            list(APPEND names ${lib}_${width})
        endif()
    endforeach()
    list(JOIN names "," joined)
    set(${out} "$<LINK_GROUP:RESCAN,${joined}>" PARENT_SCOPE)
endfunction()

# qvx_library(NAME n SOURCES ... [DEPENDS project libs] [LIBS outside libs])
# makes n_f32 and n_f64 (host) or n_f64 (Windows).
function(qvx_library)
    cmake_parse_arguments(Q "" "NAME" "SOURCES;DEPENDS;LIBS" ${ARGN})
    foreach(width IN LISTS QVX_WIDTHS)
        set(target ${Q_NAME}_${width})
        add_library(${target} STATIC ${Q_SOURCES})
        _qvx_apply_width(${target} ${width})
        _qvx_width_names(deps ${width} ${Q_DEPENDS})
        target_link_libraries(${target} PUBLIC ${deps} ${Q_LIBS})
    endforeach()
endfunction()

# qvx_executable(NAME n SOURCES ... [DEPENDS ...] [LIBS ...] [WIDTH f32|f64])
function(qvx_executable)
    cmake_parse_arguments(Q "" "NAME;WIDTH" "SOURCES;DEPENDS;LIBS" ${ARGN})
    add_executable(${Q_NAME} ${Q_SOURCES})
    _qvx_apply_width(${Q_NAME} ${Q_WIDTH})
    _qvx_width_names(deps ${Q_WIDTH} ${Q_DEPENDS})
    target_link_libraries(${Q_NAME} PRIVATE ${deps} ${Q_LIBS})
endfunction()
