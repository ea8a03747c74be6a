! Test-data generator: prints what the Fortran run time writes and reads, for
! the expected values of editing_test.cpp and list_read_test.cpp. Not part of
! the build.
!   gfortran fortran_reference_generator.f90 -o gen && ./gen < requests.txt
! Each request line is one of
!   F <16 hex digits: the bits of a real(8)> <edit descriptor, e.g. G14.5>
!       answers |<the field>|
!   R <hex bytes of a text>
!       answers <iostat> <16 hex digits: the bits of the real after the read>
!       (the real starts at -7.25, so an untouched target shows C01D000000000000)
program fortran_reference_generator
  implicit none
  character(len=4000) :: request
  character(len=2000) :: field
  character(len=:), allocatable :: text
  integer(8) :: bits
  real(8) :: x
  integer :: ios, n, i, byte, blank
  do
    read(*, '(a)', iostat=ios) request
    if (ios /= 0) exit
    if (request(1:1) == 'F') then
      blank = index(request(3:), ' ') + 2
      read(request(3:blank-1), '(z16)') bits
      x = transfer(bits, x)
      field = ''
      write(field, '(' // trim(request(blank+1:)) // ',"|")') x
      write(*, '(a,a)') '|', trim(field)
    else if (request(1:1) == 'R') then
      n = len_trim(request(3:)) / 2
      allocate(character(len=n) :: text)
      do i = 1, n
        read(request(1+2*i:2+2*i), '(z2)') byte
        text(i:i) = achar(byte)
      end do
      x = -7.25d0
      read(text, *, iostat=ios) x
      write(*, '(i0,1x,z16.16)') ios, x
      deallocate(text)
    end if
  end do
end program fortran_reference_generator
