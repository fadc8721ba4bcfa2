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

/* C stdio needs a seek (or flush) between reading and writing a file,
 * which shapelib's writers leave out when the position is already right
 * (glibc forgives that, the Windows C runtime fails the write). So each file
 * remembers its last direction and seeks in place when it turns. */
typedef struct {
    FILE *stream;
    int direction; /* 0: none since the last seek, 1: reading, 2: writing */
} HookedFile;

static SAFile hooked_file(FILE *stream)
{
    if (stream == NULL)
        return NULL;
    HookedFile *file = (HookedFile *)malloc(sizeof(HookedFile));
    if (file == NULL) {
        fclose(stream);
        return NULL;
    }
    file->stream = stream;
    file->direction = 0;
    return (SAFile)file;
}

static FILE *turned_to(SAFile handle, int direction)
{
    HookedFile *file = (HookedFile *)handle;
    if (file->direction != 0 && file->direction != direction)
        fseek(file->stream, 0, SEEK_CUR);
    file->direction = direction;
    return file->stream;
}

static SAFile stdio_open(const char *name, const char *access)
{
    return hooked_file(fopen(name, access));
}

static SAOffset stdio_read(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fread(buffer, (size_t)size, (size_t)count, turned_to(file, 1));
}

static SAOffset stdio_write(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fwrite(buffer, (size_t)size, (size_t)count, turned_to(file, 2));
}

/* Returns 0 on success, as fseek does; the offsets shapelib asks for fit in
 * 32 bits (the formats' own limit), which every platform's fseek takes. */
static SAOffset stdio_seek(SAFile file, SAOffset offset, int whence)
{
    ((HookedFile *)file)->direction = 0;
    return (SAOffset)fseek(((HookedFile *)file)->stream, (long)offset, whence);
}

static SAOffset stdio_tell(SAFile file)
{
    return (SAOffset)ftell(((HookedFile *)file)->stream);
}

static int stdio_flush(SAFile file)
{
    ((HookedFile *)file)->direction = 0;
    return fflush(((HookedFile *)file)->stream);
}

static int stdio_close(SAFile file)
{
    int result = fclose(((HookedFile *)file)->stream);
    free(file);
    return result;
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
    return hooked_file(file);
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
