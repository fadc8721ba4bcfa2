/* The file hooks shapelib's readers and writers open files through: plain C
 * stdio, and on Windows a variant taking UTF-8 names (opened with the wide
 * functions, so any file name works). The shapelib copy this is built with
 * (the one kept inside GDAL's source package) leaves these to its host. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "shapefil.h"

#ifdef SHPAPI_WINDOWS
#include <windows.h>
#endif

static SAFile stdio_open(const char *name, const char *access)
{
    return (SAFile)fopen(name, access);
}

static SAOffset stdio_read(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fread(buffer, (size_t)size, (size_t)count, (FILE *)file);
}

static SAOffset stdio_write(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fwrite(buffer, (size_t)size, (size_t)count, (FILE *)file);
}

/* Returns 0 on success, as fseek does; the offsets shapelib asks for fit in
 * 32 bits (the formats' own limit), which every platform's fseek takes. */
static SAOffset stdio_seek(SAFile file, SAOffset offset, int whence)
{
    return (SAOffset)fseek((FILE *)file, (long)offset, whence);
}

static SAOffset stdio_tell(SAFile file)
{
    return (SAOffset)ftell((FILE *)file);
}

static int stdio_flush(SAFile file)
{
    return fflush((FILE *)file);
}

static int stdio_close(SAFile file)
{
    return fclose((FILE *)file);
}

static int stdio_remove(const char *name)
{
    return remove(name);
}

static void stderr_error(const char *message)
{
    fprintf(stderr, "%s\n", message);
}

void SHPAPI_CALL SASetupDefaultHooks(SAHooks *hooks)
{
    hooks->FOpen = stdio_open;
    hooks->FRead = stdio_read;
    hooks->FWrite = stdio_write;
    hooks->FSeek = stdio_seek;
    hooks->FTell = stdio_tell;
    hooks->FFlush = stdio_flush;
    hooks->FClose = stdio_close;
    hooks->Remove = stdio_remove;
    hooks->Error = stderr_error;
    hooks->Atof = atof;
}

#ifdef SHPAPI_UTF8_HOOKS
/* A UTF-8 text as a newly allocated UTF-16 text, or NULL when it is not
 * valid UTF-8 or memory runs out. */
static wchar_t *utf8_to_wide(const char *text)
{
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, NULL, 0);
    if (length <= 0)
        return NULL;
    wchar_t *wide = (wchar_t *)malloc((size_t)length * sizeof(wchar_t));
    if (wide != NULL && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, length) != length) {
        free(wide);
        wide = NULL;
    }
    return wide;
}

static SAFile utf8_open(const char *name, const char *access)
{
    wchar_t *wide_name = utf8_to_wide(name);
    wchar_t *wide_access = utf8_to_wide(access);
    FILE *file = NULL;
    if (wide_name != NULL && wide_access != NULL)
        file = _wfopen(wide_name, wide_access);
    free(wide_name);
    free(wide_access);
    return (SAFile)file;
}

static int utf8_remove(const char *name)
{
    wchar_t *wide_name = utf8_to_wide(name);
    int result = wide_name != NULL ? _wremove(wide_name) : -1;
    free(wide_name);
    return result;
}

void SHPAPI_CALL SASetupUtf8Hooks(SAHooks *hooks)
{
    SASetupDefaultHooks(hooks);
    hooks->FOpen = utf8_open;
    hooks->Remove = utf8_remove;
}
#endif
