/* The FreeType modules the browser build keeps: the TrueType driver with its own (light) hinting
   and the smooth renderer. The game's faces are hinted TrueType and nothing else, so the
   autofitter would never be asked (TrueType hints lightly by itself) and no glyph names are read. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
