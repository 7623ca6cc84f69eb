// Stands in for a program the project manager starts (a CAD, a text
// processor, the table editor): appends its working folder and its arguments
// to the file named by KELVO_ZAZNAM_ARGV, one start per block, and ends.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* soubor = std::getenv("KELVO_ZAZNAM_ARGV");
    if (!soubor)
        return 2;
    char slozka[4096] = "";
    if (!getcwd(slozka, sizeof slozka))
        slozka[0] = '\0';
    std::string zaznam = std::string("cwd ") + slozka + "\n";
    for (int i = 1; i < argc; ++i)
        zaznam += std::string("arg ") + argv[i] + "\n";
    zaznam += "end\n";
    // One write of the whole block, so that starts running at once never mix.
    const int fd = open(soubor, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return 3;
    const bool ok = write(fd, zaznam.data(), zaznam.size()) == ssize_t(zaznam.size());
    close(fd);
    return ok ? 0 : 4;
}
