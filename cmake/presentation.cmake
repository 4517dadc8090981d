# Window, drawing, text, images, sound and the developer GUI for the engine library.
pkg_check_modules(PRESENTATION REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer imgui)
# Debian ships the ImGui SDL backends as example sources; build them into the engine.
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
set(IMGUI_BACKEND_SOURCES ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_sdlrenderer.cpp)
set_source_files_properties(${IMGUI_BACKEND_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(engine PRIVATE ${IMGUI_BACKEND_SOURCES})
target_include_directories(engine PRIVATE /usr/include/imgui/backends)
target_link_libraries(engine PUBLIC PkgConfig::PRESENTATION)
