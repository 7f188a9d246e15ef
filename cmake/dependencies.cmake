# The libraries of the whole game; scripts/setup installs them as Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
# The players' own pictures are decoded with libpng (the game's shipped images with stb_image).
find_package(PNG REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost REQUIRED COMPONENTS graph)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(BUS_GLES)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
else()
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)

# stb is header-only; Debian puts it under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}")
