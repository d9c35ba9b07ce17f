# The sanitizer and fuzz builds compile in batches (CMAKE_UNITY_BUILD, set by their
# presets): each batch of a library's files is one compile, so the headers they
# share are read and their templates made once a batch rather than once a file, a
# third of the time. The clang++ build still compiles every file on its own, so a
# file that needs an include it does not name still fails there.
#
# In a batch the file-local names of its files meet. Where two files of one library
# give the same name to different things, one of them compiles alone here; a new
# clash shows as a redefinition (or an ambiguous name) in these builds only.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
set(sidethink_compiled_alone
  platform/core/shortest_number.cpp         # a Text of its own
  platform/content/object_builder.cpp       # inQuotes()
  levels/cells/level_8_cell.cpp             # kNextLevel
  tests/engine/physics_test.cpp             # taken()
  platform/feel/feedback_shapes.cpp         # kPanel
  platform/media/sound_effect_clips.cpp     # frequencyOf()
  hosts/desktop/sound/mixer_library.cpp     # find()
  tests/content/content_loader_test.cpp     # kGame and kBox
  tests/desktop/window_program_test.cpp     # a parameter named json, a type elsewhere
  tests/physics/physics_test.cpp            # taken()
  tests/screens/modal_box_test.cpp          # kInLevel1
  tests/core/work_off_the_main_thread_test.cpp # Trail and Job
  platform/access/control_finder.cpp        # nextOf()
  tests/engine/pointer_routing_test.cpp     # Dragger and Board
  tests/desktop/scene_drawer_test.cpp)      # kBackground and kBlack
list(TRANSFORM sidethink_compiled_alone PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${sidethink_compiled_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ warns of a type from a file's anonymous namespace used by another type as if
  # the file were a header: in a batch every file but the batch's own is one.
  add_compile_options(-Wno-subobject-linkage)
endif()
