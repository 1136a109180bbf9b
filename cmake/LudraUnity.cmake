# Sources kept out of the unity batches (LUDRA_UNITY): each defines, in an anonymous namespace or
# as a macro, a name that another source of its target defines too, so the two cannot share one
# combined source. Each is compiled alone, as without unity builds. Prefer a name of its own for a
# new source's file-local helpers (docs/conventions.md, "Build"); list a source here only where a
# shared name is the clearer code.
set(LUDRA_UNITY_SKIP
  client/battle/multi/in_game_multi_presenter.cpp
  client/battle/presentation/panels/enemy_status_popups_test.cpp
  client/battle/presentation/panels/in_game_unit_detail.cpp
  client/battle/rules/battle_calculator.cpp client/boot/battle/battle_rejoin.cpp
  client/boot/wakeup/downloading_display.cpp client/boot/title/data_link_popups.cpp
  client/boot/title/data_transfer_popups.cpp client/boot/title/title_support_popup.cpp
  client/boot/wakeup/wake_up_download_levels.cpp client/boot/wakeup/wake_up_manage_regist.cpp
  client/boot/wakeup/wake_up_small_levels.cpp client/portraits/portrait_character_manager.cpp
  client/core/native/date_time.cpp client/data/crypt/zel_sqlite_database.cpp
  client/data/user/in_game_save_test.cpp client/data/user/local_save_data.cpp
  client/data/user/player_manager_test.cpp client/resources/testing/resources_test_fixture.cpp
  client/resources/manager/template_bundle_test.cpp
  client/resources/paths/resource_path_utility_2d.cpp
  client/resources/paths/sprite_name_utility_test.cpp client/screens/footer_test.cpp
  client/screens/footer_view.cpp client/screens/link_type_move.cpp
  client/screens/ludra_transition_screen_manager.cpp client/screens/navigator_screen_test.cpp
  client/sound/movie_display.cpp client/sound/sound_asset_naming.cpp
  client/story/commands/ludra_adventure_action_commands.cpp
  client/story/commands/story_parameters_test.cpp client/story/framework/zel_adventure_views.cpp
  client/story/script/story_block_test.cpp client/story/stage/ludra_adventure_effect_manager.cpp
  client/story/stage/ludra_adventure_portrait_character_manager.cpp
  client/story/stage/ludra_adventure_still_manager.cpp client/story/text/story_backlog_test.cpp
  client/story/text/story_text_layout.cpp client/screens/common/effects/out_game_effects.cpp
  client/screens/common/popups/item_common_confirm_popup.cpp
  client/screens/common/popups/item_detail_popup.cpp
  client/ui/framework/popup/zel_popup_manager_test.cpp
  client/ui/framework/scroll/ludra_position_fit_scroll_view_test.cpp
  client/ui/framework/scroll/scroll_utilities_test.cpp
  client/ui/framework/slide/ludra_slide_view_test.cpp engine/anim/animator.cpp
  engine/rx/object_pool_test.cpp engine/ui/canvas.cpp
)

# Marks the listed sources in every target that compiles them (a source property is seen only in
# the folder that sets it, hence the walk over the targets).
function(_ludra_unity_skip_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      get_filename_component(abs ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
      if(rel IN_LIST LUDRA_UNITY_SKIP)
        set_source_files_properties(${abs} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _ludra_unity_skip_in(${sub})
  endforeach()
endfunction()
# Targets compiled without unity batches: their sources see both the API layer's own copies of
# the screen and modal enumerations (client/net/api/api_services.h) and the screens' and popups'
# (client/screens/screen_name.h, client/ui/framework/popup/zel_modal.h), which one combined source
# cannot hold.
set(LUDRA_UNITY_OFF_TARGETS ludra_title ludra_title_tests ludra_download_ui_tests ludra_screen_services
  ludra_screen_services_tests ludra)
if(LUDRA_UNITY)
  foreach(target ${LUDRA_UNITY_OFF_TARGETS})
    if(TARGET ${target})
      set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
    endif()
  endforeach()
  _ludra_unity_skip_in(${PROJECT_SOURCE_DIR})
endif()
