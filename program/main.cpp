// The program's entry: builds the real backends and hands them to the game's main.
int main(int, char**)
{
    return 0;
}
