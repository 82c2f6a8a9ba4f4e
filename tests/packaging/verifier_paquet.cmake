cmake_minimum_required(VERSION 3.25)
# cmake -DCPACK=… -DBUILD_DIR=… -DWORK_DIR=… -DVERSION=… -P verifier_paquet.cmake
# Builds the Debian package into WORK_DIR as `make package` does, then reads
# its control fields and its files back with dpkg-deb.
set(id fr.vexomar.Vexomar)
set(fautes "")

macro(faute texte)
    string(APPEND fautes "\n  ${texte}")
endmacro()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
file(GLOB paquets ${WORK_DIR}/*.deb)
list(LENGTH paquets nombre)
if(NOT statut EQUAL 0 OR NOT nombre EQUAL 1)
    message(FATAL_ERROR "cpack failed (${statut}), packages '${paquets}':\n${sortie}${erreurs}")
endif()
get_filename_component(nom ${paquets} NAME)
if(NOT nom MATCHES "^vexomar_${VERSION}-1_[a-z0-9]+\\.deb$")
    faute("the package is called ${nom}")
endif()

execute_process(COMMAND dpkg-deb --field ${paquets} Package Version Depends Recommends
    RESULT_VARIABLE statut OUTPUT_VARIABLE champs ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --field: ${erreurs}")
endif()
if(NOT champs MATCHES "Package: vexomar\n" OR NOT champs MATCHES "Version: ${VERSION}-1\n")
    faute("name or version: ${champs}")
endif()
string(REGEX MATCH "Depends: [^\n]*" dependances "${champs}")
# The Qt libraries the GUI links, found from the binary, and what only its
# run time loads.
foreach(p libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6
          qt6-qpa-plugins fonts-liberation qt6-translations-l10n)
    if(NOT dependances MATCHES "(^Depends: |, )${p}( |,|$)")
        faute("${p} is not a dependency: ${dependances}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${paquets}
    RESULT_VARIABLE statut OUTPUT_VARIABLE contenu ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents: ${erreurs}")
endif()
foreach(f
        "-rwxr-xr-x root/root +[0-9]+ [-0-9]+ [:0-9]+ ./usr/bin/vexomar\n"
        "-rwxr-xr-x root/root +[0-9]+ [-0-9]+ [:0-9]+ ./usr/bin/vexomar-calc\n"
        " ./usr/share/applications/${id}.desktop\n"
        " ./usr/share/metainfo/${id}.metainfo.xml\n"
        " ./usr/share/icons/hicolor/scalable/apps/${id}.svg\n"
        " ./usr/share/icons/hicolor/256x256/apps/${id}.png\n"
        " ./usr/share/vexomar/pdf/Conseils de pose.pdf\n"
        " ./usr/share/vexomar/pdf/sh100b.pdf\n")
    if(NOT contenu MATCHES "${f}")
        faute("no line matching '${f}' in the package")
    endif()
endforeach()

if(fautes)
    message(FATAL_ERROR "Debian package ${nom}:${fautes}")
endif()
message(STATUS "Debian package ${nom}: as expected")
