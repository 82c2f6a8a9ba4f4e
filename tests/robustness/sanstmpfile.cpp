// Loaded into the writer with LD_PRELOAD: opening an unnamed temporary file
// (O_TMPFILE) fails as it does on file systems without them (FAT, NFS, SMB),
// so that QSaveFile falls back to a named temporary file beside the settings
// file, as it always does on Windows. Says so once on stderr.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace {

bool temporaireAnonyme(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

bool modeAttendu(int flags)
{
    return (flags & O_CREAT) != 0 || temporaireAnonyme(flags);
}

int refuser()
{
    static bool dit = false;
    if (!dit) {
        dit = true;
        static const char message[] = "sans O_TMPFILE\n";
        [[maybe_unused]] auto n = ::write(2, message, sizeof message - 1);
    }
    errno = EOPNOTSUPP;
    return -1;
}

template <typename Fonction>
Fonction suivante(const char *nom)
{
    return reinterpret_cast<Fonction>(::dlsym(RTLD_NEXT, nom));
}

} // namespace

extern "C" {

int open(const char *chemin, int flags, ...)
{
    mode_t mode = 0;
    if (modeAttendu(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (temporaireAnonyme(flags))
        return refuser();
    static auto vraie = suivante<int (*)(const char *, int, ...)>("open");
    return vraie(chemin, flags, mode);
}

int open64(const char *chemin, int flags, ...)
{
    mode_t mode = 0;
    if (modeAttendu(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (temporaireAnonyme(flags))
        return refuser();
    static auto vraie = suivante<int (*)(const char *, int, ...)>("open64");
    return vraie(chemin, flags, mode);
}

int openat(int dossier, const char *chemin, int flags, ...)
{
    mode_t mode = 0;
    if (modeAttendu(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (temporaireAnonyme(flags))
        return refuser();
    static auto vraie = suivante<int (*)(int, const char *, int, ...)>("openat");
    return vraie(dossier, chemin, flags, mode);
}

int openat64(int dossier, const char *chemin, int flags, ...)
{
    mode_t mode = 0;
    if (modeAttendu(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (temporaireAnonyme(flags))
        return refuser();
    static auto vraie = suivante<int (*)(int, const char *, int, ...)>("openat64");
    return vraie(dossier, chemin, flags, mode);
}

} // extern "C"
