# What the asset generator reads besides its own code.
# The MP3 encoder and the typefaces (Debian's lame and fonts-dejavu-core).
# Sets QVX_ASSET_INPUTS, in the order of the generator's arguments after the output folder, or
# leaves it empty when something is missing. Included by the generator's folder and its tests.

set(_qvx_font_dirs /usr/share/fonts/truetype/dejavu)
find_file(QVX_FONT_SANS DejaVuSans.ttf PATHS ${_qvx_font_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QVX_FONT_BOLD DejaVuSans-Bold.ttf PATHS ${_qvx_font_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QVX_FONT_SERIF_BOLD DejaVuSerif-Bold.ttf PATHS ${_qvx_font_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QVX_FONT_MONO DejaVuSansMono.ttf PATHS ${_qvx_font_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QVX_FONT_MONO_BOLD DejaVuSansMono-Bold.ttf PATHS ${_qvx_font_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(QVX_LAME lame NO_CMAKE_FIND_ROOT_PATH)

set(QVX_ASSET_INPUTS)
foreach(input IN ITEMS QVX_LAME QVX_FONT_SANS QVX_FONT_BOLD QVX_FONT_SERIF_BOLD QVX_FONT_MONO QVX_FONT_MONO_BOLD)
    if(NOT ${input})
        message(WARNING "${input} not found (install lame, fonts-dejavu-core): no game assets")
        set(QVX_ASSET_INPUTS)
        break()
    endif()
    list(APPEND QVX_ASSET_INPUTS ${${input}})
endforeach()

set(QVX_GAME_DIR ${CMAKE_BINARY_DIR}/game)
