# The periphery of the 3D engine: geometric objects, vertex meshes, fonts and HUD objects,
# Targa pictures, sound objects (unit), and their drawings against golden images (gl).
tessaro_test(render3d_periphery_tests LABELS unit
  SOURCES periphery_geometry_test.cpp periphery_tga_test.cpp periphery_font_test.cpp periphery_sound_test.cpp
          periphery_motion_test.cpp periphery_ms3d_test.cpp
  DEPENDS tessaro_render3d)

tessaro_test(render3d_periphery_render_tests LABELS gl
  SOURCES periphery_render_test.cpp
  DEPENDS tessaro_render3d)
target_compile_definitions(render3d_periphery_render_tests PRIVATE TESSARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
