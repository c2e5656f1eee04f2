/* The floor under korvante-cli convert's writes: the same careful system calls for each
 * file, and nothing else. Each source is read whole and written back, unchanged, through
 * an unnamed file in the target's folder whose writeback is started at once; the file is
 * linked under its name, or, where the name is taken, linked under a hidden name and
 * renamed over it. One syncfs at the end makes the whole run durable. Unlike
 * korvante-cli it keeps no owner, mode or attributes and frees a replaced file itself.
 *
 *   careful_write THREADS DIR FILE...   results into the folder DIR, named as the sources
 *   careful_write THREADS -i FILE...    each source replaced by its own bytes
 *
 * Built and run by bench/careful_write.sh. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *outDir; /* NULL: in place */
static char **files;
static int fileCount;
static atomic_int next;
static atomic_int failures;

static void Fail(const char *what, const char *path) {
  fprintf(stderr, "careful_write: %s %s: %s\n", what, path, strerror(errno));
  atomic_fetch_add(&failures, 1);
}

/* The folder of path, into buffer. */
static const char *FolderOf(const char *path, char *buffer, size_t size) {
  const char *slash = strrchr(path, '/');
  if (!slash) return ".";
  snprintf(buffer, size, "%.*s", (int)(slash - path), path);
  return buffer;
}

static char *ReadWhole(const char *path, size_t *size) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) {
    if (fd >= 0) close(fd);
    return NULL;
  }
  char *bytes = malloc(info.st_size + 1);
  size_t got = 0;
  for (ssize_t n; bytes && (n = read(fd, bytes + got, info.st_size + 1 - got)) > 0;) got += n;
  close(fd);
  *size = got;
  return bytes;
}

static int WriteAll(int fd, const char *bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    bytes += n;
    size -= n;
  }
  return 0;
}

/* Links the unnamed file fd under target, or in place of what stands there. The file
 * replaced is held open across the rename, so that it is freed outside the rename, which
 * holds the folder's lock, as korvante-cli's batches do. */
static int Place(int fd, const char *folder, const char *target) {
  if (linkat(fd, "", AT_FDCWD, target, AT_EMPTY_PATH) == 0) return 0;
  if (errno != EEXIST) return -1;
  char hidden[4200]; /* the folder, and room for the hidden name */
  for (int attempt = 0;; ++attempt) {
    snprintf(hidden, sizeof hidden, "%s/.careful-%d-%ld", folder, attempt, (long)random());
    if (linkat(fd, "", AT_FDCWD, hidden, AT_EMPTY_PATH) == 0) break;
    if (errno != EEXIST || attempt == 100) return -1;
  }
  int replaced = open(target, O_PATH | O_CLOEXEC);
  int placed = rename(hidden, target);
  if (placed != 0) unlink(hidden);
  if (replaced >= 0) close(replaced);
  return placed;
}

static void CopyOne(const char *source) {
  char target[4096], folderBuffer[4096];
  if (outDir) {
    const char *slash = strrchr(source, '/');
    snprintf(target, sizeof target, "%s/%s", outDir, slash ? slash + 1 : source);
  } else {
    snprintf(target, sizeof target, "%s", source);
  }
  const char *folder = FolderOf(target, folderBuffer, sizeof folderBuffer);
  size_t size = 0;
  char *bytes = ReadWhole(source, &size);
  if (!bytes) return Fail("cannot read", source);
  int fd = open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0 || WriteAll(fd, bytes, size) != 0) {
    Fail("cannot write into", folder);
  } else {
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (Place(fd, folder, target) != 0) Fail("cannot place", target);
  }
  if (fd >= 0) close(fd);
  free(bytes);
}

static void *Work(void *unused) {
  (void)unused;
  for (int i; (i = atomic_fetch_add(&next, 1)) < fileCount;) CopyOne(files[i]);
  return NULL;
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: careful_write THREADS DIR|-i FILE...\n");
    return 2;
  }
  int threads = atoi(argv[1]);
  outDir = strcmp(argv[2], "-i") == 0 ? NULL : argv[2];
  files = argv + 3;
  fileCount = argc - 3;
  pthread_t workers[256];
  if (threads < 1 || threads > 256) threads = 1;
  for (int t = 1; t < threads; ++t) pthread_create(&workers[t], NULL, Work, NULL);
  Work(NULL);
  for (int t = 1; t < threads; ++t) pthread_join(workers[t], NULL);
  int fd = open(outDir ? outDir : files[0], O_RDONLY | O_CLOEXEC);
  if (fd < 0 || syncfs(fd) != 0) Fail("cannot flush", outDir ? outDir : files[0]);
  if (fd >= 0) close(fd);
  return atomic_load(&failures) ? 1 : 0;
}
