# Installs the build into a fresh prefix and runs the installed game from an unrelated folder,
# headless, through the menu and the play scene: it must find every asset in the prefix.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -P InstalledGame.cmake
foreach(var BUILD_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstalledGame.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
set(elsewhere "${WORK_DIR}/elsewhere")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

foreach(file bin/marrowfen share/marrowfen/scenes/MainMenu.json share/marrowfen/scenes/MainScene.json
             share/marrowfen/audio/click.wav share/marrowfen/audio/music_calm.wav
             share/applications/marrowfen.desktop share/icons/hicolor/scalable/apps/marrowfen.svg)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

file(READ "${prefix}/share/applications/marrowfen.desktop" entry)
foreach(line "Type=Application" "Exec=marrowfen" "Icon=marrowfen")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the menu entry lacks \"${line}\":\n${entry}")
  endif()
endforeach()

# Every scene the installed game can start, from a folder that holds no assets; any warning or
# error (a missing scene, clip, picture or font) fails the run.
foreach(scene Splash MainMenu LevelSelector Loading MainScene)
  execute_process(COMMAND "${prefix}/bin/marrowfen" --headless --frames 30 --scene ${scene}
                          --data-dir "${WORK_DIR}/data-${scene}"
                  WORKING_DIRECTORY "${elsewhere}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game failed in ${scene} (${rc}):\n${out}")
  endif()
  if(out MATCHES "\\[(warning|error)\\]")
    message(FATAL_ERROR "the installed game complained in ${scene}:\n${out}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
