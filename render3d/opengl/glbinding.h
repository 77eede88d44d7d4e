// The binding to OpenGL: which versions and extensions the driver offers (one flag each, read
// from the current context), and the extension entry points, resolved by name through the
// current context into the call table of glcalls.h.
//
// On x86-64 Linux the floating-point environment already masks every exception and rounds to
// nearest, so no control word is set here.
#pragma once

#include <string>
#include <string_view>

namespace gl3d {

// OpenGL extension flags: member = extension name without its "GL_" prefix, then the GLU and
// window-system ones.
#define GL3D_GL_EXTENSION_FLAGS(X)                                                                                                             \
  X(_3DFX_multisample, "GL_3DFX_multisample")                                                                                                  \
  X(_3DFX_tbuffer, "GL_3DFX_tbuffer") X(                                                                                                       \
      _3DFX_texture_compression_FXT1,                                                                                                          \
      "GL_3DFX_texture_compression_FXT1") X(ARB_imaging,                                                                                       \
                                            "GL_ARB_imaging") X(ARB_multisample,                                                               \
                                                                " GL_ARB_multisample") X(ARB_multitexture,                                     \
                                                                                         "GL_ARB_"                                             \
                                                                                         "multite"                                             \
                                                                                         "xture")                                              \
      X(ARB_depth_texture, "GL_ARB_depth_texture") X(ARB_shadow, "GL_ARB_shadow") X(                                                           \
          ARB_texture_border_clamp,                                                                                                            \
          "GL_ARB_texture_border_clamp") X(ARB_texture_compression,                                                                            \
                                           "GL_ARB_texture_compression") X(ARB_texture_cube_map,                                               \
                                                                           "GL_ARB_texture_cube_"                                              \
                                                                           "map") X(ARB_transpose_matrix,                                      \
                                                                                    "GL_ARB_"                                                  \
                                                                                    "transpose_"                                               \
                                                                                    "matrix")                                                  \
          X(ARB_vertex_blend, "GL_ARB_vertex_blend") X(                                                                                        \
              ARB_point_parameters,                                                                                                            \
              "GL_ARB_point_parameters") X(ARB_texture_env_combine,                                                                            \
                                           "GL_ARB_texture_env_combine") X(ARB_texture_env_crossbar,                                           \
                                                                           "GL_ARB_texture_env_"                                               \
                                                                           "crossbar") X(ARB_texture_env_dot3,                                 \
                                                                                         "GL_ARB_"                                             \
                                                                                         "texture"                                             \
                                                                                         "_env_"                                               \
                                                                                         "dot3")                                               \
              X(ARB_vertex_program, "GL_ARB_vertex_program") X(                                                                                \
                  ARB_vertex_buffer_object,                                                                                                    \
                  "GL_ARB_vertex_buffer_object") X(ARB_shader_objects,                                                                         \
                                                   "GL_ARB_shader_objects") X(ARB_vertex_shader,                                               \
                                                                              "GL_ARB_vertex_"                                                 \
                                                                              "shader") X(ARB_fragment_shader,                                 \
                                                                                          "GL_"                                                \
                                                                                          "ARB_"                                               \
                                                                                          "fragme"                                             \
                                                                                          "nt_"                                                \
                                                                                          "shade"                                              \
                                                                                          "r")                                                 \
                  X(ARB_fragment_program, "GL_ARB_fragment_program") X(EXT_abgr, "GL_EXT_abgr") X(                                             \
                      EXT_bgra, "GL_EXT_bgra") X(EXT_blend_color,                                                                              \
                                                 "GL_EXT_blend_color") X(EXT_blend_func_separate,                                              \
                                                                         "GL_EXT_blend_func_"                                                  \
                                                                         "separate") X(EXT_blend_logic_op,                                     \
                                                                                       "GL_EXT_"                                               \
                                                                                       "blend_"                                                \
                                                                                       "logic_op")                                             \
                      X(EXT_blend_minmax, "GL_EXT_blend_minmax") X(                                                                            \
                          EXT_blend_subtract,                                                                                                  \
                          "GL_EXT_blend_subtract") X(EXT_Cg_shader,                                                                            \
                                                     "GL_EXT_Cg_shader") X(EXT_compiled_vertex_array,                                          \
                                                                           "GL_EXT_compiled_"                                                  \
                                                                           "vertex_array") X(EXT_copy_texture,                                 \
                                                                                             "GL_"                                             \
                                                                                             "EXT"                                             \
                                                                                             "_co"                                             \
                                                                                             "py_"                                             \
                                                                                             "tex"                                             \
                                                                                             "tur"                                             \
                                                                                             "e")                                              \
                          X(EXT_draw_range_elements, "GL_EXT_draw_range_elements") X(                                                          \
                              EXT_fog_coord,                                                                                                   \
                              "GL_EXT_fog_coord") X(EXT_multi_draw_arrays,                                                                     \
                                                    "GL_EXT_multi_draw_arrays") X(EXT_multisample,                                             \
                                                                                  "GL_EXT_"                                                    \
                                                                                  "multisample")                                               \
                              X(EXT_packed_pixels, "GL_EXT_packed_pixels") X(                                                                  \
                                  EXT_paletted_texture,                                                                                        \
                                  "GL_EXT_paletted_texture") X(EXT_polygon_offset,                                                             \
                                                               "GL_EXT_polygon_offset")                                                        \
                                  X(EXT_rescale_normal, "GL_EXT_rescale_normal") X(                                                            \
                                      EXT_secondary_color,                                                                                     \
                                      "GL_EXT_secondary_color") X(EXT_separate_specular_color,                                                 \
                                                                  "GL_EXT_separate_specular_"                                                  \
                                                                  "color") X(EXT_shared_texture_palette,                                       \
                                                                             "GL_EXT_shared_"                                                  \
                                                                             "texture_palette")                                                \
                                      X(EXT_stencil_wrap, "GL_EXT_stencil_wrap") X(                                                            \
                                          EXT_stencil_two_side,                                                                                \
                                          "EXT_stencil_two_side") X(EXT_texture_compression_s3tc,                                              \
                                                                    "GL_EXT_texture_compression_"                                              \
                                                                    "s3tc") X(EXT_texture_cube_map,                                            \
                                                                              "GL_EXT_texture_"                                                \
                                                                              "cube_map")                                                      \
                                          X(EXT_texture_edge_clamp, "GL_EXT_texture_edge_clamp") X(                                            \
                                              EXT_texture_env_add,                                                                             \
                                              "GL_EXT_texture_env_add") X(EXT_texture_env_combine,                                             \
                                                                          "GL_EXT_texture_env_"                                                \
                                                                          "combine")                                                           \
                                              X(EXT_texture_filter_anisotropic,                                                                \
                                                "GL_EXT_texture_filter_anisotropic") X(EXT_texture_lod_bias,                                   \
                                                                                       "GL_EXT_"                                               \
                                                                                       "texture_"                                              \
                                                                                       "lod_bias")                                             \
                                                  X(EXT_texture_object, "GL_EXT_texture_object") X(                                            \
                                                      EXT_texture3D,                                                                           \
                                                      "GL_EXT_texture3D") X(EXT_clip_volume_hint,                                              \
                                                                            "GL_EXT_clip_volume_"                                              \
                                                                            "hint") X(HP_occlusion_test,                                       \
                                                                                      "GL_HP_"                                                 \
                                                                                      "occlusion_"                                             \
                                                                                      "test")                                                  \
                                                      X(IBM_rasterpos_clip, "GL_IBM_rasterpos_"                                                \
                                                                            "clip") X(                                                         \
                                                          KTX_buffer_region,                                                                   \
                                                          "GL_KTX_buffer_region") X(MESA_resize_buffers,                                       \
                                                                                    "GL_MESA_"                                                 \
                                                                                    "resize_"                                                  \
                                                                                    "buffers")                                                 \
                                                          X(NV_blend_square,                                                                   \
                                                            "GL_NV_blend_square") X(NV_fog_distance,                                           \
                                                                                    "GL_NV_fog_"                                               \
                                                                                    "distance")                                                \
                                                              X(NV_light_max_exponent,                                                         \
                                                                "GL_NV_light_max_exponent")                                                    \
                                                                  X(NV_register_combiners,                                                     \
                                                                    "GL_NV_register_combiners")                                                \
                                                                      X(NV_texgen_reflection,                                                  \
                                                                        "GL_NV_texgen_reflection") X(NV_texture_env_combine4,                  \
                                                                                                     "GL_NV_texture_env_combine4")             \
                                                                          X(                                                                   \
                                                                              NV_vertex_array_range,                                           \
                                                                              "GL_NV_vertex_"                                                  \
                                                                              "array_range") X(NV_multisample_filter_hint,                     \
                                                                                               "G"                                             \
                                                                                               "L"                                             \
                                                                                               "_"                                             \
                                                                                               "N"                                             \
                                                                                               "V"                                             \
                                                                                               "_"                                             \
                                                                                               "m"                                             \
                                                                                               "u"                                             \
                                                                                               "l"                                             \
                                                                                               "t"                                             \
                                                                                               "i"                                             \
                                                                                               "s"                                             \
                                                                                               "a"                                             \
                                                                                               "m"                                             \
                                                                                               "p"                                             \
                                                                                               "l"                                             \
                                                                                               "e"                                             \
                                                                                               "_"                                             \
                                                                                               "f"                                             \
                                                                                               "i"                                             \
                                                                                               "l"                                             \
                                                                                               "t"                                             \
                                                                                               "e"                                             \
                                                                                               "r"                                             \
                                                                                               "_"                                             \
                                                                                               "h"                                             \
                                                                                               "i"                                             \
                                                                                               "n"                                             \
                                                                                               "t") X(NV_vertex_program,                       \
                                                                                                      "GL_NV_vertex_program") X(NV_fence,      \
                                                                                                                                "GL_NV_fence") \
                                                                              X(                                                               \
                                                                                  NV_occlusion_query,                                          \
                                                                                  "GL_NV_"                                                     \
                                                                                  "occlusion_"                                                 \
                                                                                  "query") X(NV_texture_rectangle,                             \
                                                                                             "GL_"                                             \
                                                                                             "NV_"                                             \
                                                                                             "tex"                                             \
                                                                                             "tur"                                             \
                                                                                             "e_"                                              \
                                                                                             "rec"                                             \
                                                                                             "tan"                                             \
                                                                                             "gl"                                              \
                                                                                             "e")                                              \
                                                                                  X(ATI_texture_float,                                         \
                                                                                    "GL_ATI_"                                                  \
                                                                                    "texture_"                                                 \
                                                                                    "float") X(ATI_draw_buffers,                               \
                                                                                               "G"                                             \
                                                                                               "L"                                             \
                                                                                               "_"                                             \
                                                                                               "A"                                             \
                                                                                               "T"                                             \
                                                                                               "I"                                             \
                                                                                               "_"                                             \
                                                                                               "d"                                             \
                                                                                               "r"                                             \
                                                                                               "a"                                             \
                                                                                               "w"                                             \
                                                                                               "_"                                             \
                                                                                               "b"                                             \
                                                                                               "u"                                             \
                                                                                               "f"                                             \
                                                                                               "f"                                             \
                                                                                               "e"                                             \
                                                                                               "r"                                             \
                                                                                               "s")                                            \
                                                                                      X(                                                       \
                                                                                          SGI_color_matrix,                                    \
                                                                                          "GL_"                                                \
                                                                                          "SGI_"                                               \
                                                                                          "color_"                                             \
                                                                                          "matri"                                              \
                                                                                          "x") X(SGIS_generate_mipmap,                         \
                                                                                                 "GL_SGIS_generate_mipmap")                    \
                                                                                          X(SGIS_multisample,                                  \
                                                                                            "GL_"                                              \
                                                                                            "SGIS"                                             \
                                                                                            "_mul"                                             \
                                                                                            "tisa"                                             \
                                                                                            "mpl"                                              \
                                                                                            "e") X(SGIS_texture_border_clamp,                  \
                                                                                                   "GL_SGIS_texture_border_clamp")             \
                                                                                              X(SGIS_texture_color_mask,                       \
                                                                                                "GL_SGIS_texture_color_mask")                  \
                                                                                                  X(SGIS_texture_edge_clamp,                   \
                                                                                                    "GL_SGIS_texture_edge_clamp")              \
                                                                                                      X(SGIS_texture_lod,                      \
                                                                                                        "GL_SGIS_texture_lod")                 \
                                                                                                          X(SGIX_depth_texture,                \
                                                                                                            "GL_SGIX_depth_texture")           \
                                                                                                              X(SGIX_shadow,                   \
                                                                                                                "GL_SGIX_shadow")              \
                                                                                                                  X(SGIX_shadow_ambient,       \
                                                                                                                    "GL_SGIX_shadow_ambient")  \
                                                                                                                      X(WIN_swap_hint,         \
                                                                                                                        "GL_WIN_swap_hint")

// The GLU entries follow the same X(member, text) form as the GL list. Each member becomes a bool
// field of TGLImplementationFlags. Each text is tested with HasGLExtension against the GLU
// extension string in SetGLImplementationFlags, so a match needs a blank or the end of the string
// right after the name. Adding an entry here adds both the field and its test. Member names must
// not repeat any name in the other two lists, since all of them become fields of the same struct.
#define GL3D_GLU_EXTENSION_FLAGS(X)                        \
  X(GLUEXT_TEXTURE, "GLU_EXT_TEXTURE")                     \
  X(GLUEXT_object_space_tess, "GLU_EXT_object_space_tess") \
      X(GLUEXT_nurbs_tessellator, "GLU_EXT_nurbs_tessellator")

// Window-system flags: a plain substring test of the window-system extension string.
#define GL3D_WS_EXTENSION_FLAGS(X)                                  \
  X(WGL_ARB_multisample, "WGL_ARB_multisample")                     \
  X(WGL_EXT_swap_control, "WGL_EXT_swap_control")                   \
      X(WGL_ARB_buffer_region, "WGL_ARB_buffer_region")             \
          X(WGL_ARB_extensions_string, "WGL_ARB_extensions_string") \
              X(WGL_ARB_pbuffer, "WGL_ARB_pbuffer ")                \
                  X(WGL_ARB_pixel_format, "WGL_ARB_pixel_format")   \
                      X(WGL_ATI_pixel_format_float, "WGL_ATI_pixel_format_float")

// One bool per version and per entry of the three lists. The X-macro fields are generated in list
// order, GL first, then GLU, then window system. Every field starts false, so reading a field
// before any Set or Read call gives false. SetGLImplementationFlags writes the version fields, the
// GL and GLU entries, and WGL_ARB_extensions_string. SetWindowSystemExtensionFlags writes each
// window-system entry, including WGL_ARB_extensions_string again. Whichever of the two runs last
// decides that field's value.
struct TGLImplementationFlags {
  // These are derived only from the major and minor numbers of the GL version string. GLVersion1_0
  // is always set true. GLVersion1_1 to 1_5 are each true when the minor is at least the field's
  // digit or the major exceeds 1. For example, "1.4" leaves only GLVersion1_5 false. An unparsable
  // string leaves all but GLVersion1_0 false.
  bool GLVersion1_0 = false, GLVersion1_1 = false, GLVersion1_2 = false, GLVersion1_3 = false,
       GLVersion1_4 = false, GLVersion1_5 = false;
  // GLUVersion1_1 is always set true. GLUVersion1_2 and GLUVersion1_3 follow the same
  // minor-or-major rule as the GL fields, applied to the GLU version string.
  bool GLUVersion1_1 = false, GLUVersion1_2 = false, GLUVersion1_3 = false;
// Each entry of all three lists expands to a bool member with the entry's member name, initialised
// false. The text argument is unused here and is used only by the Set functions.
#define GL3D_FLAG(member, text) bool member = false;
  GL3D_GL_EXTENSION_FLAGS(GL3D_FLAG)
  GL3D_GLU_EXTENSION_FLAGS(GL3D_FLAG)
  GL3D_WS_EXTENSION_FLAGS(GL3D_FLAG)
#undef GL3D_FLAG
};

// Process-wide: shared by all contexts, rewritten when a context on a new driver is activated.
extern TGLImplementationFlags GLCaps;

// Major and minor of a version string ("1.5.2 vendor text" gives 1 and 5); 0 and 0 when it
// does not parse.
void ParseGLVersionString(std::string_view s, int& major, int& minor);
// True when the first occurrence of name in extensions ends the string or is followed by a
// blank (the character before it is not examined).
bool HasGLExtension(std::string_view extensions, std::string_view name);

// Sets the version and extension flags from the current context's strings, then the
// window-system flags.
void ReadGLImplementationFlags();
// Sets the window-system flags from the current context's window-system extension string.
void ReadWGLExtensionFlags();
// The flags from explicit strings (what ReadGLImplementationFlags does with the driver's).
void SetGLImplementationFlags(const char* glVersion, const char* gluVersion,
                              const char* glExtensions, const char* gluExtensions);
// This assigns every window-system flag from a bare substring search of extensions, so an empty
// view sets them all false. Because it also writes WGL_ARB_extensions_string, calling it after
// SetGLImplementationFlags replaces the value that function derived from the GL string.
void SetWindowSystemExtensionFlags(std::string_view extensions);

// Only references and pointers to the context are used in this header, so its full type is not
// needed here.
class TGLContext;

// The entry point the current context gives for the name, or nullptr.
void* GetGLProcAddress(const char* name);
// Fills the extension entries of the system call table through the current context, or
// through the given one (which must be current on the platform).
void LoadGLExtensionProcs();
// The no-argument form uses the current context when there is one and otherwise sets every
// extension entry to nullptr. This form always uses the context it is given and never clears the
// table.
void LoadGLExtensionProcs(const TGLContext& context);
// Called by a concrete context once it is current. Only a pixel format other than the last
// one seen asks anything: then, when the GL vendor differs from the last one seen too, the
// entry points and all flags are read again, otherwise only the window-system flags.
void RefreshGLBinding(const TGLContext& context);
// A context was just created: its first activation reads the flags again.
void ForgetSeenPixelFormat();

// The system libraries, opened by name for the Mesa test.
bool InitOpenGLLibraries();
// Any handles already held are closed first. If either name fails to open, both are closed and
// false is returned, so the libraries are never left half loaded.
bool LoadOpenGLLibraries(const char* glName, const char* gluName);
// Closes whichever library handles are open and resets both to null. Calling it again with nothing
// open has no effect.
void UnloadOpenGLLibraries();
// True only while the GL library is open through InitOpenGLLibraries or LoadOpenGLLibraries and
// exports glResizeBuffersMESA. This opens nothing itself and is independent of the
// MESA_resize_buffers flag in GLCaps.
bool IsMesaOpenGL();

}  // namespace gl3d
